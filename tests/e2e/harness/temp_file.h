// temp_file.h: a fresh file in /tmp that a test hands to a program for its output, then reads back.
#pragma once

#include <string>

namespace corvane::e2e {

// Made empty and private (mkstemp); removed when the object goes.
class TempFile {
public:
    // The name is /tmp/<stem>-XXXXXX. Throws std::runtime_error when no file can be made.
    explicit TempFile(const std::string &stem);
    ~TempFile();
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    const std::string &path() const { return m_path; }
    // What the file holds now.
    std::string text() const;

private:
    std::string m_path;
};

} // namespace corvane::e2e
