// CsvLine: the fields of one line of a small CSV file a user may write by hand.
#pragma once

#include <QStringList>
#include <QStringView>

namespace fareboard {

struct CsvLineFields {
    QStringList fields;
    // A quote opened and not closed: its field took the rest of the line.
    bool unclosedQuote = false;
};

// A plain field loses the white space around it; a field in double quotes keeps its text as
// written, a doubled quote standing for one, and what follows its closing quote up to the
// comma is dropped.
CsvLineFields splitCsvLine(QStringView line);

} // namespace fareboard
