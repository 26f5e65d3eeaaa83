// SPDX-License-Identifier: MIT
// Reading a survey file for a command whose standard output holds only its data: no log
// rows, only the reason of a failure, on standard error.
#pragma once

#include <string>

class SurveyStore;

// True when the file's survey is in the store.
bool ReadSurveyFileQuietly(const std::string &path, SurveyStore &store);
