// One tab of an object's Preview page: the script of one kind (create or drop) that the object
// generates, or, with "Manual" ticked, the text the user wrote in its place. Clicking "Manual"
// switches what the editor shows; the text typed in manual mode is kept when the user switches
// back, so nothing typed is lost. The editor uses the SQL file editor's font.
#pragma once

#include <QWidget>

class QCheckBox;
namespace hkwidgets {
class TextEditor;
}

class PMPropPreviewTab : public QWidget
{
    Q_OBJECT
public:
    PMPropPreviewTab(bool manual, const QString& autoText, const QString& manualText, QWidget* parent,
        const QString& highlightMode);
    ~PMPropPreviewTab() override;

    // Ticks or unticks "Manual" without switching the editor's text (only a click does).
    virtual void setManual(bool manual);
    // Stores the generated text; shows it when not in manual mode.
    virtual void setAutoText(const QString& text);
    // Stores the hand-written text; shows it in manual mode.
    virtual void setManualText(const QString& text);
    virtual bool getManual();
    // In manual mode the stored generated text, otherwise the editor's.
    virtual QString getAutoText();
    // In manual mode the editor's text (the latest edit), otherwise the stored one.
    virtual QString getManualText();

    hkwidgets::TextEditor* getEditor() const { return editor; }
    QCheckBox* getManualBox() const { return checkManual; }

protected slots:
    virtual void slotManualClicked();

private:
    void doShow(const QString& text, bool editable);

    QString stringAuto;
    QString stringManual;
    QCheckBox* checkManual;
    hkwidgets::TextEditor* editor;
};
