#include "HelpSettings.h"

#include "HelpInteraction.h"
#include "HelpMainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace {

void selectFamily(QComboBox* combo, const QString& family)
{
    int found = -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) == family) {
            found = i;
            break;
        }
    }
    if (found < 0) {
        combo->insertItem(0, family);
        found = 0;
    }
    combo->setCurrentIndex(found);
}

} // namespace

HelpSettings::HelpSettings(QWidget* parent)
    : QDialog(parent)
{
    setModal(true);
    setWindowTitle(tr("Settings"));
    if (mainWindow)
        setWindowIcon(mainWindow->windowIcon());

    auto* mainGrid = new QGridLayout(this);
    mainGrid->setContentsMargins(8, 8, 8, 8);
    mainGrid->setSpacing(4);

    auto* fonts = new QGridLayout;
    fonts->setContentsMargins(0, 0, 0, 0);
    fonts->setSpacing(4);
    fontLabel = new QLabel(tr("Font:"), this);
    fontCombo = new QComboBox(this);
    fontFixedLabel = new QLabel(tr("Font fixed:"), this);
    fontFixedCombo = new QComboBox(this);
    linkColorLabel = new QLabel(tr("Link color:"), this);
    linkColorButton = new QPushButton(this);
    linkColorButton->setAutoFillBackground(true);
    linkColorButton->setFlat(true);
    fonts->addWidget(fontLabel, 0, 0);
    fonts->addWidget(fontCombo, 0, 1, 1, 2);
    fonts->addWidget(fontFixedLabel, 1, 0);
    fonts->addWidget(fontFixedCombo, 1, 1, 1, 2);
    fonts->addWidget(linkColorLabel, 2, 0);
    fonts->addWidget(linkColorButton, 2, 1);
    fonts->addItem(new QSpacerItem(100, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    mainGrid->addLayout(fonts, 0, 0);

    underlineCheck = new QCheckBox(tr("Underline links"), this);
    mainGrid->addWidget(underlineCheck, 1, 0);
    mainGrid->addItem(new QSpacerItem(0, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);

    auto* buttons = new QGridLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(4);
    buttons->addItem(new QSpacerItem(31, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    okButton = new QPushButton(tr("Ok"), this);
    cancelButton = new QPushButton(tr("Cancel"), this);
    okButton->setDefault(true);
    buttons->addWidget(okButton, 0, 1);
    buttons->addWidget(cancelButton, 0, 2);
    mainGrid->addLayout(buttons, 3, 0);

    const QStringList families = QFontDatabase::families(QFontDatabase::Any);
    for (QComboBox* combo : {fontCombo, fontFixedCombo}) {
        combo->setEditable(false);
        QSizePolicy policy = combo->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Expanding);
        policy.setVerticalPolicy(QSizePolicy::Fixed);
        combo->setSizePolicy(policy);
        combo->addItems(families);
    }

    connect(linkColorButton, &QPushButton::clicked, this, &HelpSettings::slotLinkColorClicked);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(fontCombo, linkColorButton);
    setTabOrder(linkColorButton, underlineCheck);
    setTabOrder(underlineCheck, okButton);
    setTabOrder(okButton, cancelButton);
}

void HelpSettings::setFontFamily(const QString& family)
{
    selectFamily(fontCombo, family);
}

void HelpSettings::setFontFixedFamily(const QString& family)
{
    selectFamily(fontFixedCombo, family);
}

QString HelpSettings::getFontFamily() const
{
    return fontCombo->currentText();
}

QString HelpSettings::getFontFixedFamily() const
{
    return fontFixedCombo->currentText();
}

void HelpSettings::setLinkUnderline(bool underline)
{
    underlineCheck->setChecked(underline);
}

bool HelpSettings::getLinkUnderline() const
{
    return underlineCheck->isChecked();
}

void HelpSettings::setLinkColor(const QColor& colour)
{
    QPalette pal = linkColorButton->palette();
    pal.setBrush(QPalette::Active, QPalette::Button, QBrush(colour));
    pal.setBrush(QPalette::Inactive, QPalette::Button, QBrush(colour));
    linkColorButton->setPalette(pal);
}

QColor HelpSettings::getLinkColor() const
{
    return linkColorButton->palette().brush(QPalette::Active, QPalette::Button).color();
}

void HelpSettings::slotLinkColorClicked()
{
    const QColor colour = HelpInteraction::color(getLinkColor());
    if (colour.isValid())
        setLinkColor(colour);
}
