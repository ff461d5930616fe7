/*
 * m_old is default-constructed before the body runs, so it holds the default that setDefault
 * replaces.
 */
#include "LocaleGuard.h"

LocaleGuard::LocaleGuard(const QLocale &locale)
{
    QLocale::setDefault(locale);
}

LocaleGuard::~LocaleGuard()
{
    QLocale::setDefault(m_old);
}
