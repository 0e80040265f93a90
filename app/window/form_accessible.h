// form_accessible.h: the main window as screen readers see it.
#pragma once

namespace corvane {

// Makes Qt's accessibility show every TForm1 as a window, which AT-SPI presents as a
// frame: Orca looks for a window's title and status bar under a frame, where Qt would
// show a plain widget as a client area (a filler on AT-SPI). Installs once however often
// it is called; the window's constructor calls it.
void installFormAccessibility();

} // namespace corvane
