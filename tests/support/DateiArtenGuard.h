#pragma once

#include "DateiArten.h"

#include <QString>

#include <algorithm>
#include <array>

// Keeps the shared title and filter tables of the file kinds and puts them back at the
// end, so that a test that fills in other words leaves the tables as it found them.
class DateiArtenGuard {
public:
    DateiArtenGuard()
    {
        std::copy(std::begin(DateiArtTitel), std::end(DateiArtTitel), m_titel.begin());
        std::copy(std::begin(DateiArtFilter), std::end(DateiArtFilter), m_filter.begin());
    }
    ~DateiArtenGuard()
    {
        std::copy(m_titel.begin(), m_titel.end(), std::begin(DateiArtTitel));
        std::copy(m_filter.begin(), m_filter.end(), std::begin(DateiArtFilter));
    }
    DateiArtenGuard(const DateiArtenGuard &) = delete;
    DateiArtenGuard &operator=(const DateiArtenGuard &) = delete;

private:
    std::array<QString, kDateiArten> m_titel;
    std::array<QString, kDateiArten> m_filter;
};
