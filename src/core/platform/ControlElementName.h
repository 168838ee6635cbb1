// namesElement: whether a control's name is that of a control array's element, "Degit(7)".
#pragma once

#include <string_view>

namespace fareboard {

// An element of a control array: the array's name and the element's index.
template <class Char> struct ControlElement {
    std::basic_string_view<Char> array;
    int index;
};

// Whether a control's name is "array(index)", as a table of names checked while compiling
// finds the elements of an array.
template <class Char>
constexpr bool namesElement(std::basic_string_view<Char> name, ControlElement<Char> element) {
    const std::basic_string_view<Char> array = element.array;
    if (!name.starts_with(array) || name.size() < array.size() + 3 || name[array.size()] != '(' ||
        name.back() != ')') {
        return false;
    }
    int number = 0;
    for (size_t i = array.size() + 1; i + 1 < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') {
            return false;
        }
        number = number * 10 + int(name[i] - '0');
    }
    return number == element.index;
}

} // namespace fareboard
