// private_dir.h: opens directories that only the current user can reach, refusing anything else.
#pragma once

#include "unique_fd.h"

#include <sys/stat.h>

#include <string>

namespace corvane {

// A directory is private when it is a real directory (not a symlink), owned by `uid`,
// with mode exactly rwx for the owner and nothing for group or others. Anything placed
// in it can then be created, replaced or reached only by that user (and root).
bool isPrivateDir(const struct stat &st, uid_t uid);

// Opens the absolute `path` as a private directory of the effective user. The last
// component is never followed if it is a symlink. Returns an invalid fd when the path
// is relative, missing, not a directory, or not private.
UniqueFd openPrivateDir(const std::string &path);

// Opens `parent`/`name` as a private directory of the effective user, creating it with
// mode 0700 when it does not exist yet. `name` is one path component. An existing entry
// that is not private (someone else's, a symlink, a file, too open) is left untouched
// and an invalid fd is returned.
UniqueFd openOrCreatePrivateDir(const std::string &parent, const std::string &name);

} // namespace corvane
