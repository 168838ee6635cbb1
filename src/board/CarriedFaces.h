// The built-in faces the program carries as raw pixels, drawn at build time for unscaled screens.
#pragma once

#include "core/board/PanelPictures.h"

#include <QImage>

#include <array>

namespace fareboard {

// The faces the program carries, in the order panel_face_maker writes them.
inline constexpr std::array<PanelLight, 2> kCarriedFaceLights{PanelLight::Off, PanelLight::On1};

// A built-in face as the program carries it, for a session whose screens are all unscaled: its
// pixels are shown where they lie in the program's read-only data, neither copied nor decoded,
// so a face costs the start nothing until it is painted and needs no image reader (whose format
// probing loads every image plug-in Qt has). A scaled session draws its faces itself: Qt renders
// text unhinted there, so a carried face would not be the face it draws. Null when the build
// carries no face of the board's size for that light.
QImage carriedFace(PanelLight light);

} // namespace fareboard
