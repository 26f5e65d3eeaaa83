#include "core/surveypoint.h"

#include <cassert>

void cSurveyPoint::AddValues(const double *values, int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += values[i];
        if (values[i] > peak)
            peak = values[i];
    }
    total += sum;
    if (valueCount == 0 && n > 0)
        latest = sum / n;
    valueCount += n;
    ++sampleCount;
}

int32_t cSurveyPoint::GetIndex() const
{
    assert(IsValid() && "surveypoint: GetIndex of an invalid point");
    return index;
}

double cSurveyPoint::GetMean() const
{
    assert(IsValid() && "surveypoint: GetMean of an invalid point");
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
