#pragma once

#include "BasisSicht.h"
#include "DateiSichtKern.h"

#include <QByteArray>
#include <QString>

// The viewer's display component: the view (TBasisSicht) showing the lines of the file
// model (TDateiSichtKern). The model reads the file; the view draws, moves and selects.
// Opening, closing and switching the mode put caret, selection, scrolling and bookmarks
// back to the start. Errors of the file pass out as the viewer's I/O error (EFehler).
class TDateiSicht : public TBasisSicht {
    Q_OBJECT
public:
    explicit TDateiSicht(QWidget *parent = nullptr);
    ~TDateiSicht() override;

    // The file, exactly as given. Setting it closes the file and, when it was open, opens
    // the new one.
    [[nodiscard]] const QString &FileName() const { return m_kern.FileName(); }
    void SetFileName(const QString &name) { m_kern.SetFileName(name); }
    [[nodiscard]] bool IsOpen() const { return m_kern.IsOpen(); }
    void SetIsOpen(bool offen) { m_kern.SetIsOpen(offen); }
    [[nodiscard]] bool InHexMode() const { return m_kern.InHexMode(); }
    void SetInHexMode(bool hex) { m_kern.SetInHexMode(hex); }
    [[nodiscard]] bool FilterChars() const { return m_kern.FilterChars(); }
    void SetFilterChars(bool filter) { m_kern.SetFilterChars(filter); }
    [[nodiscard]] int BufferPageCount() const { return m_kern.BufferPageCount(); }
    void SetBufferPageCount(int anzahl) { m_kern.SetBufferPageCount(anzahl); }
    [[nodiscard]] t_Offset FileSize() const { return m_kern.FileSize(); }

    // The line with tabs expanded to TabSize (also while ExpandTabs is off), as printed:
    // at most kapazitaet - 1 characters.
    QByteArray PrintLine(t_Zeile zeile, int kapazitaet = TDateiSichtKern::kZeilenPuffer);

    QByteArrayView LineText(t_Zeile zeile) override { return m_kern.LineText(zeile); }
    t_Zeile ClampLine(t_Zeile zeile) override { return m_kern.ClampLine(zeile); }
    std::optional<QByteArrayView> ZeileOhneWarten(t_Zeile zeile) override { return m_kern.ZeileOhneWarten(zeile); }
    // On the walk's thread: the rest happens on the interface thread.
    void NebenlaufFertig() override;
    // Text mode: in the lines as shown; hex mode: in the file's bytes, selected in the
    // character column of the rows. The caret moves to the match; without one nothing
    // changes.
    bool FindText(QByteArrayView text, quint8 optionen) override;

private:
    void nebenlaufBeendet();

    TDateiSichtKern m_kern;
};
