// SharedLibrary: a library opened while the program runs, for what only some sessions use.
#pragma once

#include <optional>

namespace fareboard {

// A library opened while the program runs, for what only some sessions use: a session that
// never needs it neither loads it nor the libraries it depends on. Once opened it stays loaded
// for the rest of the process, as a library may leave threads behind that must not outlive its
// code.
class SharedLibrary {
public:
    // None when no library of that name (its soname, "libfoo.so.1") can be loaded.
    static std::optional<SharedLibrary> open(const char* soname);

    // Sets `function` to the library's function of that name; whether it has one.
    template <typename Function> bool resolve(Function*& function, const char* name) const {
        function = reinterpret_cast<Function*>(symbol(name));
        return function != nullptr;
    }

private:
    explicit SharedLibrary(void* handle) : m_handle(handle) {}
    void* symbol(const char* name) const;

    void* m_handle;
};

} // namespace fareboard
