// ReadPermission: files this thread may not read, as an ordinary user may not.
#include "support/ReadPermission.h"

#include <linux/capability.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fareboard::test {

namespace {

// Both capabilities have numbers below 32, so their bits lie in data[0], the low half of the
// 64-bit sets.
constexpr unsigned kPassOverPermissions = (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH);

struct Capabilities {
    // Process id 0 means the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};

    bool get() { return ::syscall(SYS_capget, &header, data) == 0; }
    bool set() { return ::syscall(SYS_capset, &header, data) == 0; }
};

} // namespace

PermissionsEnforced::PermissionsEnforced() {
    if (::geteuid() != 0) {
        // An ordinary user is refused already. m_lowered stays false, so the destructor has
        // nothing to restore.
        m_active = true;
        return;
    }
    Capabilities capabilities;
    if (!capabilities.get()) {
        return;
    }
    m_savedEffective = capabilities.data[0].effective;
    // Only the effective set loses the bits. They stay in the permitted set, without which the
    // destructor could not raise them again.
    capabilities.data[0].effective &= ~kPassOverPermissions;
    m_lowered = capabilities.set();
    m_active = m_lowered;
}

PermissionsEnforced::~PermissionsEnforced() {
    if (!m_lowered) {
        return;
    }
    Capabilities capabilities;
    // Capabilities belong to a thread, so the object must be destroyed on the thread that made it.
    if (capabilities.get()) {
        capabilities.data[0].effective = m_savedEffective;
        capabilities.set();
    }
}

// The lock bit cannot be cleared again, so call this only in the child, never in the test process
// itself.
void enforcePermissionsInChild() {
    if (::geteuid() == 0) {
        // Root then gains no capabilities when it starts a program.
        ::prctl(PR_SET_SECUREBITS, SECBIT_NOROOT | SECBIT_NOROOT_LOCKED);
    }
}

} // namespace fareboard::test
