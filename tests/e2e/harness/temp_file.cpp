// temp_file.cpp: the temporary output files of the end-to-end tests.
#include "temp_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace corvane::e2e {

TempFile::TempFile(const std::string &stem)
{
    std::string pattern = "/tmp/" + stem + "-XXXXXX";
    // mkstemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0)
        throw std::runtime_error("cannot make a file like " + pattern);
    // Only the name is needed from here on; the file itself stays and keeps that name taken.
    close(fd);
    m_path = name.data();
}

TempFile::~TempFile()
{
    std::remove(m_path.c_str());
}

std::string TempFile::text() const
{
    // Opened anew at each call, so later output is seen.
    std::ifstream in(m_path);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace corvane::e2e
