// The window manager's kind of window for a tool window torn off from the program.
#pragma once

class QWidget;

namespace fareboard {

// Tells the window manager that a tool window about to be shown for the first time is of the
// toolbar kind, torn off from the program: a title bar and a close box, but no minimise or
// maximise. Its flags already ask for that, but some window managers (openbox) read only a
// window's kind for those two buttons, and a tool window kept out of the task bar that is
// minimised cannot be brought back. Its kind falls back to a utility window. Only on X11;
// elsewhere nothing happens.
void askForToolbarFrame(QWidget& window);

} // namespace fareboard
