// private_dir.cpp: the owner, type and mode checks behind every directory the instance guard uses.
#include "private_dir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace corvane {

namespace {

constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

UniqueFd checked(UniqueFd fd)
{
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !isPrivateDir(st, ::geteuid()))
        return {};
    return fd;
}

} // namespace

bool isPrivateDir(const struct stat &st, uid_t uid)
{
    return S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 0777) == 0700;
}

UniqueFd openPrivateDir(const std::string &path)
{
    if (path.empty() || path.front() != '/')
        return {};
    return checked(UniqueFd(::open(path.c_str(), kDirFlags)));
}

UniqueFd openOrCreatePrivateDir(const std::string &parent, const std::string &name)
{
    if (parent.empty() || name.empty() || name.find('/') != std::string::npos || name == "."
        || name == "..")
        return {};
    const UniqueFd parentFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parentFd.valid())
        return {};
    const bool created = ::mkdirat(parentFd.get(), name.c_str(), 0700) == 0;
    if (!created && errno != EEXIST)
        return {};
    UniqueFd fd(::openat(parentFd.get(), name.c_str(), kDirFlags));
    // The umask may have taken bits from a directory made just now; it is ours, so
    // restore the full owner access the checks below demand.
    if (created && fd.valid())
        ::fchmod(fd.get(), 0700);
    return checked(std::move(fd));
}

} // namespace corvane
