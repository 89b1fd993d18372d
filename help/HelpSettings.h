// The modal "Settings" dialog: fonts, link colour and link underlining of the help browser.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class HelpSettings : public QDialog
{
    Q_OBJECT
public:
    explicit HelpSettings(QWidget* parent);

    void setFontFamily(const QString& family);
    void setFontFixedFamily(const QString& family);
    QString getFontFamily() const;
    QString getFontFixedFamily() const;
    void setLinkUnderline(bool underline);
    bool getLinkUnderline() const;
    void setLinkColor(const QColor& colour);
    QColor getLinkColor() const;

    QComboBox* fontCombo = nullptr;
    QComboBox* fontFixedCombo = nullptr;
    QPushButton* linkColorButton = nullptr;
    QCheckBox* underlineCheck = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected slots:
    virtual void slotLinkColorClicked();

private:
    QLabel* fontLabel = nullptr;
    QLabel* fontFixedLabel = nullptr;
    QLabel* linkColorLabel = nullptr;
};
