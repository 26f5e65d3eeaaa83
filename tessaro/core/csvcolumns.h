// The column header of a survey CSV file, shared by the writer and the reader.
#pragma once

#include <array>

inline constexpr std::array<const char *, 11> kColumnNames = {
    "Time", "Scan", "Chan", "Squint", "Ant1", "Ant2", "Ant3", "Ant4", "Ant5", "Ant6", "Ant7",
};
