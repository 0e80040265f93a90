// reader_loader.h: the picture reader through its module, loaded at the first read so that the window starts without OpenCV.
#pragma once

#include "picture_input.h"
#include "picture_reading.h"

namespace corvane {

// Reads `input` with the reader module, loading it on the first call; ReaderMissing where
// the module cannot be loaded (not installed, or of another build). The module is looked
// for, in turn: the file CORVANE_PICTURE_READER names, where it is set (the tests'); beside
// the program (the build tree); the directory it is installed in, relative to the
// program's. Once loaded it stays; a missing module is looked for again at the next read.
// May run on any thread, several at once.
PictureReading readWithReaderModule(const PictureInput &input);

} // namespace corvane
