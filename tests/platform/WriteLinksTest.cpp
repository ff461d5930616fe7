#include "WriteLinks.h"

#include "AtomicFile.h"
#include "Environment.h"
#include "KeepCopy.h"
#include "LockedFile.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kNiemand = 65534;

// Where links are followed by their owners: a sticky folder that everybody may write
// into (as the system's temporary folder), owned by the test's user, and one owned by
// nobody; a file of the user's elsewhere that links lead to.
class WriteLinksTest : public UmgebungTest {
protected:
    void SetUp() override
    {
        for (const auto &[name, besitzer] : {std::pair{"geteilt", ::geteuid()}, std::pair{"fremd", kNiemand}}) {
            const QString pfad = ordner.wurzel() + u'/' + QLatin1String(name);
            ASSERT_TRUE(QDir().mkpath(pfad));
            ASSERT_EQ(::chmod(QFile::encodeName(pfad).constData(), 01777), 0);
            if (istRoot()) {
                ASSERT_EQ(::chown(QFile::encodeName(pfad).constData(), besitzer, besitzer), 0);
            }
        }
        opfer = ordner.schreibe(QStringLiteral("opfer/wichtig.txt"), "wichtig\n");
    }

    // A symbolic link with the text, owned by the user given (root only can give one of
    // another user).
    static void link(const QString &text, const QString &pfad, uid_t besitzer)
    {
        ASSERT_EQ(::symlink(QFile::encodeName(text).constData(), QFile::encodeName(pfad).constData()), 0);
        if (besitzer != ::geteuid()) {
            ASSERT_EQ(::lchown(QFile::encodeName(pfad).constData(), besitzer, besitzer), 0);
        }
    }

    [[nodiscard]] QString geteilt() const { return ordner.wurzel() + QStringLiteral("/geteilt"); }
    [[nodiscard]] QString fremd() const { return ordner.wurzel() + QStringLiteral("/fremd"); }

    QString opfer;
};

} // namespace

// A link is followed where the kernel's rule for sticky folders would follow it: the
// user's own link, a link of the folder's owner, or one of root; another user's link is
// refused, also where it stands for a folder on the way, with the link named. Parts that
// do not exist yet stay as they are.
TEST_F(WriteLinksTest, ALinkIsFollowedOnlyByItsOwner)
{
    // The folders as the kernel finds them, without a link of the temporary folder's own.
    const QString wurzel = QFileInfo(ordner.wurzel()).canonicalFilePath();
    const QString echtGeteilt = wurzel + QStringLiteral("/geteilt");
    const QString echtOpfer = wurzel + QStringLiteral("/opfer/wichtig.txt");
    const QString eigenerLink = geteilt() + QStringLiteral("/eigen.txt");
    link(opfer, eigenerLink, ::geteuid());
    link(QStringLiteral("../opfer"), geteilt() + QStringLiteral("/ordner"), ::geteuid());
    link(QStringLiteral("eigen.txt"), geteilt() + QStringLiteral("/kette.txt"), ::geteuid());
    link(QStringLiteral("kreis2"), geteilt() + QStringLiteral("/kreis1"), ::geteuid());
    link(QStringLiteral("kreis1"), geteilt() + QStringLiteral("/kreis2"), ::geteuid());
    struct {
        const char *fall;
        QString pfad;
        QString erwartet;
    } kFaelle[] = {
        {"no link", opfer, echtOpfer},
        {"a new file", geteilt() + QStringLiteral("/neu.txt"), echtGeteilt + QStringLiteral("/neu.txt")},
        {"the user's own link", eigenerLink, echtOpfer},
        {"a chain of own links", geteilt() + QStringLiteral("/kette.txt"), echtOpfer},
        {"an own folder link, a new file and ..", geteilt() + QStringLiteral("/ordner/../opfer/neu/x.txt"),
         wurzel + QStringLiteral("/opfer/neu/x.txt")},
        {"a relative path", QStringLiteral("."), QFileInfo(QDir::currentPath()).canonicalFilePath()},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        QString aufgeloest;
        QString fehler;
        EXPECT_TRUE(platform::resolveWritePath(f.pfad, &aufgeloest, &fehler)) << fehler.toStdString();
        EXPECT_EQ(aufgeloest, f.erwartet);
    }
    QString aufgeloest;
    QString fehler;
    EXPECT_FALSE(platform::resolveWritePath(geteilt() + QStringLiteral("/kreis1"), &aufgeloest, &fehler));
    EXPECT_EQ(errno, ELOOP);

    if (!istRoot())
        GTEST_SKIP() << "links of other users need root";
    link(opfer, geteilt() + QStringLiteral("/gepflanzt.txt"), kNiemand);
    link(ordner.wurzel() + QStringLiteral("/opfer"), geteilt() + QStringLiteral("/gepflanzt"), kNiemand);
    link(opfer, fremd() + QStringLiteral("/besitzer.txt"), kNiemand);
    link(opfer, fremd() + QStringLiteral("/root.txt"), 0);
    link(geteilt() + QStringLiteral("/gepflanzt.txt"), fremd() + QStringLiteral("/ueber.txt"), kNiemand);
    struct {
        const char *fall;
        QString pfad;
        QString erwartet;
        QString genannt;
    } kFremde[] = {
        {"another user's link",
         geteilt() + QStringLiteral("/gepflanzt.txt"),
         {},
         echtGeteilt + QStringLiteral("/gepflanzt.txt")},
        {"another user's folder link",
         geteilt() + QStringLiteral("/gepflanzt/wichtig.txt"),
         {},
         echtGeteilt + QStringLiteral("/gepflanzt")},
        {"a link of the folder's owner", fremd() + QStringLiteral("/besitzer.txt"), echtOpfer, {}},
        {"a link of root", fremd() + QStringLiteral("/root.txt"), echtOpfer, {}},
        {"the owner's link to another user's link",
         fremd() + QStringLiteral("/ueber.txt"),
         {},
         echtGeteilt + QStringLiteral("/gepflanzt.txt")},
    };
    for (const auto &f : kFremde) {
        SCOPED_TRACE(f.fall);
        aufgeloest.clear();
        fehler.clear();
        EXPECT_EQ(platform::resolveWritePath(f.pfad, &aufgeloest, &fehler), !f.erwartet.isEmpty());
        if (f.erwartet.isEmpty()) {
            EXPECT_EQ(errno, EACCES);
            EXPECT_EQ(fehler,
                      QStringLiteral("Fremde Verknüpfung \"") + f.genannt + QStringLiteral("\" wird nicht verfolgt."));
        } else {
            EXPECT_EQ(aufgeloest, f.erwartet);
        }
    }
}

// Every way the programs write, create, copy or lock a file refuses another user's link
// in a shared folder: nothing is written, created or copied where it leads, and the save
// names the link. The user's own link is followed by each.
TEST_F(WriteLinksTest, NoWriterFollowsAnotherUsersLink)
{
    if (!istRoot())
        GTEST_SKIP() << "links of other users need root";
    const struct {
        const char *weg;
        std::function<bool(const QString &pfad, QString *fehler)> schreiben;
        bool nenntLink; // the failure's text names the link
    } kWege[] = {
        {"replaceFile",
         [](const QString &p, QString *f) { return platform::replaceFile(p, "neu\n", platform::FileAccess::Keep, f); },
         true},
        {"canReplaceFile", [](const QString &p, QString *) { return platform::canReplaceFile(p); }, false},
        {"keepCopy",
         [](const QString &p, QString *f) { return !platform::keepCopy(p, QStringLiteral(".defekt"), f).isEmpty(); },
         true},
        {"LockedFile",
         [](const QString &p, QString *) {
             platform::LockedFile datei;
             return datei.open(p, platform::LockedFile::Create::IfMissing) == platform::LockedFile::Result::Ok
                    && datei.writeAt(0, "neu\n");
         },
         false},
        {"ensurePrivateFolder",
         [](const QString &p, QString *) { return platform::ensurePrivateFolder(p + QStringLiteral("/neu")); }, false},
    };
    int nummer = 0;
    for (const auto &w : kWege) {
        SCOPED_TRACE(w.weg);
        ++nummer;
        // The link leads to a folder for the folder's maker, else to the file.
        const bool ordnerWeg = QByteArrayView(w.weg) == "ensurePrivateFolder";
        const QString ziel = ordnerWeg ? ordner.wurzel() + QStringLiteral("/opfer") : opfer;
        const QString fremderLink = geteilt() + QStringLiteral("/fremd-%1").arg(nummer);
        const QString eigenerLink = geteilt() + QStringLiteral("/eigen-%1").arg(nummer);
        link(ziel, fremderLink, kNiemand);
        link(ziel, eigenerLink, ::geteuid());

        QString fehler;
        EXPECT_FALSE(w.schreiben(fremderLink, &fehler));
        if (w.nenntLink) {
            EXPECT_EQ(fehler, QStringLiteral("Fremde Verknüpfung \"") + QFileInfo(geteilt()).canonicalFilePath()
                                  + QStringLiteral("/fremd-%1\" wird nicht verfolgt.").arg(nummer));
        }
        EXPECT_EQ(DateiInhalt(opfer), QByteArray("wichtig\n"));
        EXPECT_EQ(QDir(ordner.wurzel() + QStringLiteral("/opfer")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("wichtig.txt")});
        EXPECT_EQ(QDir(geteilt()).entryList({QStringLiteral("fremd-%1*").arg(nummer)}, QDir::AllEntries | QDir::System),
                  QStringList{QStringLiteral("fremd-%1").arg(nummer)});

        EXPECT_TRUE(w.schreiben(eigenerLink, &fehler)) << fehler.toStdString();
        EXPECT_TRUE(QFileInfo(eigenerLink).isSymLink());
        // What the own link's write left is taken away for the next way.
        ASSERT_TRUE(QFile::remove(eigenerLink));
        for (const QString &rest : QDir(geteilt()).entryList({QStringLiteral("eigen-%1*").arg(nummer)}, QDir::Files))
            QFile::remove(geteilt() + u'/' + rest);
        QDir(ordner.wurzel() + QStringLiteral("/opfer/neu")).removeRecursively();
        ordner.schreibe(QStringLiteral("opfer/wichtig.txt"), "wichtig\n");
    }
}
