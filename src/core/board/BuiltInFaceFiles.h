// The built-in faces the program carries as pictures, by face and resource name.
#pragma once

#include "core/board/PanelPictures.h"

#include <QString>

#include <array>

namespace fareboard {

// A built-in face the program carries as a picture, drawn at build time for a session whose
// screens are all unscaled (pixel ratio 1): which face, and the name of its file among the
// program's resources (":/faces/<name>"). A scaled session draws its faces itself: Qt renders
// text unhinted there, so a carried face would not be the face it draws.
struct BuiltInFaceFile {
    PanelLight light;
    QString name;
};

inline std::array<BuiltInFaceFile, 2> builtInFaceFiles() {
    return {{
        {PanelLight::Off, QStringLiteral("off.png")},
        {PanelLight::On1, QStringLiteral("on1.png")},
    }};
}

} // namespace fareboard
