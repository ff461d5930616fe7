#pragma once

#include "BedienerAufzeichnung.h"
#include "Environment.h"
#include "TestUmgebung.h"

#include <QAbstractButton>
#include <QWidget>

#include <gtest/gtest.h>

// The folders of the viewer's tests, the program named "Vistrane" (its INI file is
// Vistrane.INI in the program folder) and a recording operator.
class ViewerTest : public ::testing::Test {
protected:
    ViewerTest() { platform::setProgramName(QStringLiteral("Vistrane")); }
    ~ViewerTest() override { platform::setProgramName(m_vorher); }

    TestOrdner ordner;
    t_BedienerAufzeichnung bediener;

private:
    QString m_vorher = platform::programName();
};

// Clicks the button of that name below the widget.
void Klicken(QWidget *w, const char *name);
