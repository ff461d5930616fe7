#pragma once

#include <QLocale>

// Sets the program's default locale (what QLocale() gives, and so the month names of the
// date masks) for its lifetime and restores the previous one after.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale &locale);
    ~LocaleGuard();
    LocaleGuard(const LocaleGuard &) = delete;
    LocaleGuard &operator=(const LocaleGuard &) = delete;

private:
    QLocale m_old;
};
