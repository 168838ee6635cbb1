// The reading of a 16-bit number from a text field, as every CSV file of this system reads it.
#pragma once

#include <QStringView>

#include <cstdint>

namespace fareboard {

// How a field holding a 16-bit number reads. The CSV files of this system share the rule:
// blanks around the digits are ignored, an empty field is 0, an optional sign, decimal digits.
struct Int16Field {
    enum class Status { Ok, NotAnInteger, OutOfRange };
    Status status = Status::Ok;
    int16_t value = 0; // 0 unless Ok
};
Int16Field readInt16Field(QStringView text);

} // namespace fareboard
