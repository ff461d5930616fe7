// Measures the viewer program and its display on a large text file (offscreen):
//
//   viewer_sicht_bench <folder> <MiB>
//
// The file is made in the folder as for viewer_kern_bench. The program runs as a user
// starts it (main window, language module, INI file in the folder), while this program
// holds the partner lock. Figures: from the start of main() to the first painted screen;
// Ctrl+End while the lines are not yet counted and once they are; dragging the scroll
// bar's thumb to the middle after counting; a full repaint of one screen. Each figure
// except the first (a program starts once) is the best of three runs, the repaint the
// mean of many.

#include "BenchDatei.h"
#include "DateiSicht.h"
#include "Environment.h"
#include "KR_D2Anz.h"
#include "KrAnwendung.h"
#include "NamedMutex.h"
#include "VisTrane.h"

#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>

#include <cstdio>
#include <functional>

namespace {

constexpr int kNeuZeichnen = 200;

void taste(TDateiSicht &sicht, int taste, Qt::KeyboardModifiers modifikatoren)
{
    QKeyEvent druck(QEvent::KeyPress, taste, modifikatoren);
    QCoreApplication::sendEvent(&sicht, &druck);
    sicht.viewport()->repaint();
}

double dauer(const std::function<void()> &messen)
{
    QElapsedTimer uhr;
    uhr.start();
    messen();
    return uhr.nsecsElapsed() / 1e6;
}

void zeige(const char *was, double ms, const QString &zusatz = {})
{
    std::printf("  %-52s %10.3f ms  %s\n", was, ms, qPrintable(zusatz));
}

// The measurements on the running program, once its display has painted the first time.
void messen(TDateiAnzeiger_Form &fenster, double ersteSeite)
{
    TDateiSicht &sicht = fenster.Sicht();
    QScrollBar *balken = sicht.verticalScrollBar();
    zeige("program start to the first painted screen", ersteSeite,
          QStringLiteral("%1 rows x %2 columns").arg(sicht.VisibleLines()).arg(sicht.VisibleColumns()));

    const double endeUngezaehlt = dauer([&] { taste(sicht, Qt::Key_End, Qt::ControlModifier); });
    zeige("Ctrl+End, lines not yet counted (counts them)", endeUngezaehlt,
          QStringLiteral("%1 lines").arg(sicht.LineCount()));
    const double endeGezaehlt = Beste([&] { taste(sicht, Qt::Key_Home, Qt::ControlModifier); },
                                      [&] { taste(sicht, Qt::Key_End, Qt::ControlModifier); });
    zeige("Ctrl+End, lines counted", endeGezaehlt);
    const double daumen = Beste([&] { taste(sicht, Qt::Key_Home, Qt::ControlModifier); },
                                [&] {
                                    balken->setSliderPosition(balken->maximum() / 2);
                                    sicht.viewport()->repaint();
                                });
    zeige("thumb dragged to the middle, lines counted", daumen,
          QStringLiteral("top line %1").arg(sicht.TopLine()));
    const double bild = dauer([&] {
                            for (int i = 0; i < kNeuZeichnen; ++i)
                                sicht.viewport()->repaint();
                        })
                        / kNeuZeichnen;
    zeige("full repaint of one screen (text)", bild);
    sicht.SetInHexMode(true);
    balken->setSliderPosition(balken->maximum() / 2);
    const double hexBild = dauer([&] {
                               for (int i = 0; i < kNeuZeichnen; ++i)
                                   sicht.viewport()->repaint();
                           })
                           / kNeuZeichnen;
    zeige("full repaint of one screen (hex)", hexBild);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer seitStart;
    seitStart.start();
    if (argc != 3) {
        std::fprintf(stderr, "usage: viewer_sicht_bench <folder> <MiB>\n");
        return 2;
    }
    const QString ordner = QString::fromLocal8Bit(argv[1]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's INI file goes to the folder, not beside this program.
    qputenv("MARVIK_PROGRAMM_DIR", QFile::encodeName(ordner));
    const QString pfad = BenchDatei(ordner, QByteArray(argv[2]).toLongLong());
    if (pfad.isEmpty()) {
        std::fprintf(stderr, "cannot write the test file in %s\n", argv[1]);
        return 1;
    }
    WaermeAuf(pfad);
    std::printf("%s\n", qPrintable(pfad));
    const double vorbereitung = seitStart.nsecsElapsed() / 1e6;

    platform::setProgramName(QStringLiteral("Vistrane"));
    TKrAnwendung anwendung(argc, argv);
    platform::NamedMutex partner;
    if (!partner.create(kDorvantMutex)) {
        std::fprintf(stderr, "cannot hold the partner lock\n");
        return 1;
    }

    // The first paint of the display ends the start; the rest is measured after it.
    struct ErsterPaint : QObject {
        std::function<void(QWidget *)> gemalt;
        bool eventFilter(QObject *ziel, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && gemalt && qobject_cast<TDateiSicht *>(ziel->parent())) {
                auto *fenster = static_cast<QWidget *>(ziel)->window();
                QMetaObject::invokeMethod(fenster, [fenster, weiter = std::move(gemalt)] { weiter(fenster); },
                                          Qt::QueuedConnection);
                gemalt = {};
            }
            return false;
        }
    } beobachter;
    beobachter.gemalt = [&](QWidget *fenster) {
        const double ersteSeite = seitStart.nsecsElapsed() / 1e6 - vorbereitung;
        messen(*static_cast<TDateiAnzeiger_Form *>(fenster), ersteSeite);
        fenster->close();
    };
    anwendung.installEventFilter(&beobachter);
    return VistraneAusfuehren({pfad});
}
