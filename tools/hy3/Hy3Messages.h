// Hy3Messages: every text hy3tool shows.
#pragma once

#include "CsvReader.h"

#include <QString>

#include <concepts>

namespace fareboard::hy3 {

// Every text hy3tool shows. %1, %2 … are filled in by message().
enum class Msg {
    Usage,
    UnknownCommand,
    WrongArguments,
    UnknownFileKind,
    CannotRead,
    CannotWrite,
    CannotWriteOutput,
    OutputClosed,
    TooLarge,
    Written,
    Warning,
    Note,
    MoreProblems,
    Internal,

    // where a problem is
    AtLineColumn,
    AtLine,
    AtOffset,
    InFile,
    ColumnStopName,
    ColumnTicketNo,
    ColumnData,

    // the spreadsheet (CSV) side
    NotAnInteger,
    OutOfRange,
    TooManyColumns,
    NameNotCp932,
    NameTooLong,
    TooManyStops,
    NoStops,
    BlankLine,
    UnclosedQuote,
    TextAfterQuote,
    FieldTooLong,
    NotUtf8OrCp932,
    MixedEncodings,
    LineNumbers,
    LineNumbersAndMore,
    NameCharactersChange,
    CharacterBecomes,

    // the fare data file (.hy3)
    CountMissing,
    CountZero,
    CountNegative,
    CountOver,
    RowTruncated,
    NameUnreadable,
    TrailingBytes,
    FareSummary,
    NameSplitsPiece,

    // the broadcast data file (tp.csv)
    NoLines,
    FieldCount,
    FieldNotAnInteger,
    FieldOutOfRange,
    FieldUnclosedQuote,
    FieldTextAfterQuote,
    FieldNotCp932,
    SavedAsUtf8,
    FieldAnnounceText,
    FieldLinkFlag,
    FieldSoundFlag,
    BroadcastSummary,

    // the readings list and how announcements are said
    ReadingsSummary,
    SpeechUnchecked,
    ReadingsAdded,

    // GTFS-JP feeds
    RouteNumberInvalid,
    ZipMemberLabel,
    ZipUnreadable,
    ZipNotZip,
    ZipDamaged,
    ZipReadFailed,
    ZipMethodUnsupported,
    ZipEncrypted,
    ZipOutOfMemory,
    ZipNamesRepeated,
    ZipOtherError,
    ZipNameTwice,
    MemberMissing,
    MemberInZipFolder,
    MemberInSubfolder,
    MemberTooLarge,
    MemberRatioTooHigh,
    MemberLongerThanSaid,
    FeedColumnMissing,
    FeedNotUtf8,
    FeedFieldFault,
    FeedFieldNotNumber,
    UnknownTrip,
    TripTooShort,
    TripRouteUnknown,
    StopUnknown,
    SequenceTwice,
    TooManyBoardingStops,
    TooManyTickets,
    TooManyRows,
    StopNotInTrip,
    StopNumberOutOfTrip,
    PartBackwards,
    NoFareAtAll,
    FlatFare,
    SeveralPrices,
    NamesWidened,
    FilesPutBack,
    FilesLeftReplaced,
    ReplacedKeptAs,
    ReplacedWasNew,
    StopNameNotCp932,
    StopReadingNotCp932,
    StopNameControl,
    FareFileFault,
    FareIdUnknown,
    FarePriceInvalid,
    FareMissing,
    MoreFaresMissing,
    WrittenAnnouncements,
    ListRoute,
    ListNoTrips,
    ListHeadDirection,
    ListHeadHeadsign,
    ListHeadStops,
    ListHeadTickets,
    ListHeadTrips,
    ListHeadFirst,
    ListHeadLast,
    ListHeadExample,
    ListNoFares,
    ListTooLong,
    ListPatternStops,
    ListHeadNumber,
    ListHeadStop,
    ListSummary,
    AnnounceNext,
    AnnounceLast,
    // the timetable (tt.csv)
    TimetableSummary,
    TimetableMatchesRoute,
    TimetableRouteUnread,
    WrittenTimetable,
    TimetableNoTimes,
    TimetableBadTime,
    TimetableNoEnds,
    TimetableBackwards,
};

// The text of a message, with its %n markers still in it.
QString text(Msg id);

inline QString argText(const QString& value) {
    return value;
}
inline QString argText(std::integral auto value) {
    return QString::number(value);
}

// The message with its markers filled in one pass, so a stop name holding "%1" stays as it is.
template <typename... Args> QString message(Msg id, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return text(id);
    } else {
        return text(id).arg(argText(args)...);
    }
}

// Why a CSV reader stopped.
QString csvFaultReason(CsvFault::Kind kind);

// "D列（データ列 2）": how a spreadsheet user finds field `column` (from 1) of a CSV line.
QString csvColumnPlace(int column);

} // namespace fareboard::hy3
