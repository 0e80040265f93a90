// reader_module.cpp: the entry point of the picture reader's module, over the reader itself.
#include "reader_module.h"

#include <QtGlobal>

#include <string_view>
#include <type_traits>

extern "C" Q_DECL_EXPORT void corvane_read_picture_v1(const corvane::PictureInput *input,
                                                       corvane::PictureReading *reading)
{
    using namespace corvane;
    if (!input->data.isEmpty())
        *reading = readPictureData(input->data);
    else if (!input->path.isEmpty())
        *reading = readPictureFile(input->path);
    else
        *reading = readPicture(input->image);
}

// The name the loader asks for is this function's, and so is its type.
static_assert(std::string_view(corvane::kReaderEntryPoint) == "corvane_read_picture_v1");
static_assert(std::is_same_v<corvane::ReaderEntryPoint, decltype(&corvane_read_picture_v1)>);
