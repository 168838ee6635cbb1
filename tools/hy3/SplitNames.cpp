// The stop names whose characters the stop-name display's pieces would cut.
#include "SplitNames.h"

#include "Hy3Messages.h"
#include "core/stopname/ChimeiLayout.h"

namespace fareboard::hy3 {

// Asks splitCharacters about each row's stop name and makes one warning per affected row, so a
// name cut at two places gives a single line with both positions joined and the two characters run
// together.
QStringList splitNameWarnings(const std::vector<FareRow>& rows, const QString& label) {
    QStringList warnings;
    for (size_t r = 0; r < rows.size(); ++r) {
        const QString& name = rows[r].StopName;
        const QList<SplitCharacter> split = splitCharacters(name);
        if (split.isEmpty()) {
            continue;
        }
        QStringList positions;
        QString characters;
        for (const SplitCharacter& character : split) {
            positions.append(QString::number(character.position));
            characters += character.character;
        }
        // r counts from 0, so the first row is reported as 1.
        warnings.append(
            message(Msg::Warning, message(Msg::NameSplitsPiece, label, r + 1, name,
                                          positions.join(QStringLiteral("・")), characters)));
    }
    return warnings;
}

} // namespace fareboard::hy3
