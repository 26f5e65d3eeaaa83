// SPDX-License-Identifier: MIT
// One key/value parameter of a survey.
#pragma once

#include <string>
#include <utility>

class cParam {
public:
    cParam() : key("Undefined"), value("Undefined") {}
    cParam(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}

    std::string key;
    std::string value;
};
