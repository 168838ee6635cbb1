// The pictures Qt's style draws the windows with, read before their first paint.
#pragma once

namespace fareboard {

// Reads the pictures that the style paints the program's windows with into Qt's pixmap cache,
// where the style finds them at its paint. Read by the style itself, a picture built into Qt
// would first have Qt load every image plug-in it has (GIF, ICO and JPEG with its library) to
// ask each whether it reads PNG, before the first paint; read here, with no plug-in folder in
// reach for that one read, Qt's own PNG reader takes it. The plug-ins stay for every other
// picture (a user's panel, a ticket's). Nothing for a style that draws with no such picture.
void cacheStylePictures();

} // namespace fareboard
