// SPDX-License-Identifier: MIT
#include "core/surveypoint.h"

#include <cassert>

// Reads out one bar's statistics; a getter expects a point with at least one value and an index
// other than -1, which only an assert checks.
int32_t cSurveyPoint::GetIndex() const
{
    assert(IsValid() && "surveypoint: GetIndex of an invalid point");
    return index;
}

double cSurveyPoint::GetMean() const
{
    assert(IsValid() && "surveypoint: GetMean of an invalid point");
    // Averages over values, not samples.
    return valueCount > 0 ? total / valueCount : 0.0;
}

double cSurveyPoint::GetPeak() const
{
    assert(IsValid() && "surveypoint: GetPeak of an invalid point");
    return peak;
}

double cSurveyPoint::GetLatest() const
{
    assert(IsValid() && "surveypoint: GetLatest of an invalid point");
    return latest;
}
