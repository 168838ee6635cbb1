// SharedLibrary: a library opened while the program runs, and its functions looked up.
#include "core/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace fareboard {

std::optional<SharedLibrary> SharedLibrary::open(const char* soname) {
    // Local: the library's names are reached through resolve() only, never bound by others.
    void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        return std::nullopt;
    }
    return SharedLibrary(handle);
}

void* SharedLibrary::symbol(const char* name) const {
    return ::dlsym(m_handle, name);
}

} // namespace fareboard
