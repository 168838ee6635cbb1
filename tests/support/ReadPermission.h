// ReadPermission: a file refused for reading, even to root.
#pragma once

namespace fareboard::test {

// While it lives, this thread is refused a file it has no read permission for, as an ordinary
// user is: for root, whom permissions do not stop, the capabilities that pass over them are set
// aside, and taken back at the end. Where that cannot be done, active() is false.
class PermissionsEnforced {
public:
    PermissionsEnforced();
    ~PermissionsEnforced();
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;

    bool active() const { return m_active; }

private:
    bool m_active = false;
    bool m_lowered = false;
    unsigned m_savedEffective = 0;
};

// For the child of a QProcess, before it runs its program (setChildProcessModifier): the
// program starts without root's capabilities, refused files as an ordinary user is.
void enforcePermissionsInChild();

} // namespace fareboard::test
