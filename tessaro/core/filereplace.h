// SPDX-License-Identifier: MIT
// Writing a file so that it is never seen half written: the text goes into a temporary
// file in the same folder, which is then renamed over the file's name (QSaveFile). A crash
// or a full disk leaves the old file (or none) in place, never a part of the new one.
// A symbolic link is written through: the file it names (followed over further links,
// and created when the link dangles) is replaced in its own folder, and the link stays.
// A device or a pipe is not replaced but written where it is.
#pragma once

#include <string>

// Whether `path` can be written that way now: the file it names is no folder and, if it
// exists, may be written, and its folder exists and takes a new file. Empty when it can,
// else the system's reason.
std::string WhyFileCannotBeReplaced(const std::string &path);

// The file that writing `path` this way replaces: `path` with symbolic links followed to
// the file they name, which need not exist (a dangling link names the file it makes).
// For a writer that puts a file of its own beside it and renames it into place at the
// end, so that a link stays a link. Empty, with `why` set to the system's reason, when
// the links cannot be followed (a loop of links, say).
std::string FileBehindLinks(const std::string &path, std::string &why);

// Writes `text` as the whole content of `path`. Empty on success, else the system's
// reason; the temporary file is removed on failure and any old file stays as it was. An
// existing file keeps its permissions.
std::string ReplaceFileContent(const std::string &path, const std::string &text);
