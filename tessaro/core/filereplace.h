// Writing a file so that it is never seen half written: the text goes into a temporary
// file in the same folder, which is then renamed over the file's name. A crash or a full
// disk leaves the old file (or none) in place, never a part of the new one.
#pragma once

#include <string>

// Whether `path` can be written that way now: its folder exists and takes a new file
// (tried with a temporary file that is removed at once) and the name is not a folder.
// Empty when it can, else the system's reason. A device or a pipe is not replaced but
// written where it is.
std::string WhyFileCannotBeReplaced(const std::string &path);

// Writes `text` as the whole content of `path`. Empty on success, else the system's
// reason; the temporary file is removed on failure and any old file stays as it was.
std::string ReplaceFileContent(const std::string &path, const std::string &text);
