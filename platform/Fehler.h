#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The program's error type: an error that is meant to reach the application's one
// exception display (a message box), or a caller that reports it as a status text.
class EFehler : public std::exception {
public:
    explicit EFehler(QString text, int code = 0)
        : m_text(std::move(text)), m_code(code), m_utf8(m_text.toUtf8()) {}

    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] int code() const { return m_code; }
    [[nodiscard]] const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    int m_code;
    QByteArray m_utf8;
};

// The text of the exception being handled; only inside a catch block. An EFehler's own
// text, another exception's what() in the locale's encoding, `unbekannt` for anything else.
[[nodiscard]] inline QString AusnahmeText(const QString &unbekannt = {})
{
    try {
        throw;
    } catch (const EFehler &e) {
        return e.text();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return unbekannt;
    }
}
