// The reading of ticket plug-in files: their faults, bounds and the reader.
#pragma once

#include "core/ticket/TicketPlugin.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace fareboard {

// Why a file is not a ticket plug-in. Each fault has one headline; the reason adds where in
// the file and what was found.
enum class PluginFault {
    None,
    Unreadable,
    TooLarge,
    NotJson,
    NotObject,
    NotPlugin,
    Version,
    MissingField,
    WrongType,
    OutOfRange,
    UnknownField,
    UnknownValue,
    BadTemplate,
    OutsideTicket,
    OutsideFolder,
    BadImage,
    BadBarcode,
    Inconsistent,
};

struct PluginFaultText {
    PluginFault fault;
    const char16_t* headline;
};
inline constexpr std::array<PluginFaultText, 18> kPluginFaults{{
    {PluginFault::None, u"a valid ticket plug-in"},
    {PluginFault::Unreadable, u"the file cannot be read"},
    {PluginFault::TooLarge, u"the file is larger than 1 MiB"},
    {PluginFault::NotJson, u"the file is not UTF-8 JSON"},
    {PluginFault::NotObject, u"the file is not a JSON object"},
    {PluginFault::NotPlugin, u"the file is not a fareboard ticket plug-in"},
    {PluginFault::Version, u"the plug-in is of another format version"},
    {PluginFault::MissingField, u"a required field is missing"},
    {PluginFault::WrongType, u"a field has the wrong type"},
    {PluginFault::OutOfRange, u"a value is out of its range"},
    {PluginFault::UnknownField, u"a field is not part of the format"},
    {PluginFault::UnknownValue, u"a value is not one of those the field takes"},
    {PluginFault::BadTemplate, u"a text's placeholders are not valid"},
    {PluginFault::OutsideTicket, u"an element lies outside the ticket"},
    {PluginFault::OutsideFolder, u"a file named by the plug-in is not inside its folder"},
    {PluginFault::BadImage, u"a picture cannot be used"},
    {PluginFault::BadBarcode, u"a bar code cannot be encoded"},
    {PluginFault::Inconsistent, u"the bar codes do not follow their scheme"},
}};

// The bounds of a plug-in: whatever a file says, reading it costs at most this much.
namespace TicketPluginLimits {
inline constexpr qint64 kFileBytes = 1 << 20;
inline constexpr int kSide = 2000; // pixels, of the ticket and of a picture
inline constexpr int kElements = 300;
inline constexpr int kImages = 8;
inline constexpr int kOperators = 16;
inline constexpr int kOperatorChars = 40;
inline constexpr int kNameChars = 100;
inline constexpr int kNotesChars = 4000;
inline constexpr int kTextChars = 200;
inline constexpr int kFileNameChars = 100;
inline constexpr int kGlyphPixels = 400;
inline constexpr int kStrokePixels = 50;
inline constexpr int kModulePixels = 8;
inline constexpr int kDirections = 16;
inline constexpr int kFlagChars = 4;
inline constexpr int32_t kRouteMax = 99999;  // five route digits
inline constexpr int32_t kTicketMax = 32767; // ticket numbers are 16-bit
} // namespace TicketPluginLimits

struct TicketPluginRead {
    std::optional<TicketPlugin> plugin;
    PluginFault fault = PluginFault::None;
    QString reason; // the headline, then where and what: empty for a valid plug-in
};

QString pluginFaultHeadline(PluginFault fault);

// Reads a plug-in file whole, with the pictures it names from its own folder.
TicketPluginRead readTicketPlugin(const QString& path);

// The plug-in in bytes; the pictures it names come from folder (none may be named when it is
// empty).
TicketPluginRead parseTicketPlugin(const QByteArray& bytes, const QString& folder);

} // namespace fareboard
