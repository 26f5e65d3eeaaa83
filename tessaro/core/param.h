// One key/value parameter of a survey.
#pragma once

#include "core/csvfield.h"

#include <string>
#include <utility>

class cParam {
public:
    cParam() : key("Undefined"), value("Undefined") {}
    cParam(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}

    // "key,value"; a field that would not read back as itself (a comma, a quote, blanks
    // at either end, empty) is written in double quotes.
    std::string ToCsvLine() const { return QuoteCsvField(key) + "," + QuoteCsvField(value); }

    std::string key;
    std::string value;
};
