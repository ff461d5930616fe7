#pragma once

#include <QString>

#include <array>

// The text entries of an executable file's version resource.
//
// The program's own Linux executable has no version resource; for it the values come
// from the build: FileDescription is the program name ("Dorvant" or "Vistrane"),
// FileVersion the project version ("1.x.y.z") and CountryCode 040704E4 (German, code
// page 1252). Other files are read as PE files: CountryCode is the first entry of the
// translation table as eight upper-case hexadecimal digits (language, code page), and
// each key is read from the string table of that block. A missing file, a file without
// version resource or translation table, or a missing key leaves the values empty.
class TFileVersionInfo {
public:
    // ExecutableFile is the running program's own file.
    TFileVersionInfo();

    [[nodiscard]] const QString &ExecutableFile() const { return m_datei; }
    // Stores the path and reads its version resource.
    void SetExecutableFile(const QString &datei);

    [[nodiscard]] const QString &Comments() const { return m_werte[vi_Comments]; }
    [[nodiscard]] const QString &CompanyName() const { return m_werte[vi_CompanyName]; }
    [[nodiscard]] const QString &CountryCode() const { return m_land; }
    [[nodiscard]] const QString &FileDescription() const { return m_werte[vi_FileDescription]; }
    [[nodiscard]] const QString &FileVersion() const { return m_werte[vi_FileVersion]; }
    [[nodiscard]] const QString &InternalName() const { return m_werte[vi_InternalName]; }
    [[nodiscard]] const QString &LegalCopyright() const { return m_werte[vi_LegalCopyright]; }
    [[nodiscard]] const QString &LegalTradeMarks() const { return m_werte[vi_LegalTradeMarks]; }
    [[nodiscard]] const QString &OriginalFilename() const { return m_werte[vi_OriginalFilename]; }
    [[nodiscard]] const QString &ProductName() const { return m_werte[vi_ProductName]; }
    [[nodiscard]] const QString &ProductVersion() const { return m_werte[vi_ProductVersion]; }

private:
    // The ten version keys, in the order in which they are read.
    enum Schluessel {
        vi_CompanyName,
        vi_FileDescription,
        vi_FileVersion,
        vi_InternalName,
        vi_LegalCopyright,
        vi_LegalTradeMarks,
        vi_OriginalFilename,
        vi_ProductName,
        vi_ProductVersion,
        vi_Comments,
        vi_SchluesselAnzahl,
    };

    void VersionLesen();

    std::array<QString, vi_SchluesselAnzahl> m_werte;
    QString m_datei;
    QString m_land;
};
