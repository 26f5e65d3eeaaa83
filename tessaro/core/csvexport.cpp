#include "core/csvexport.h"

#include "core/csvcolumns.h"
#include "core/tessarodoc.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
// The store's texts end lines in "\n"; the file's lines end in CR LF on every platform.
std::string WithCrLf(const std::string &text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string ColumnHeaderLine()
{
    std::string line;
    for (const char *name : kColumnNames) {
        if (!line.empty())
            line += ',';
        line += name;
    }
    return line + "\n";
}
}

std::string BuildSurveyCsvText(const SurveyStore &store)
{
    return WithCrLf(store.ParamsToCsv() + "\n" + ColumnHeaderLine() + store.SamplesToCsv());
}

bool CTessaroDoc::ExportCsv(const std::string &path)
{
    WaitCursor wait(prompts);
    Log(MessageType::Information, "Exporting to CSV file '" + path + "'");
    std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        ReportError("Error opening file '" + path + "' : " + std::strerror(errno),
                    DocumentPrompts::Icon::Warning);
        return false;
    }
    const std::string text = BuildSurveyCsvText(store);
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // A full disk may only show when the buffer is flushed at close.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        ReportError("Error writing file '" + path + "' : " + std::strerror(errno ? errno : EIO),
                    DocumentPrompts::Icon::Warning);
        return false;
    }
    return true;
}
