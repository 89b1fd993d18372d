/*
 * Lays out a page setup dialog in three rows: a preview, the page settings and the OK and Cancel
 * buttons. setupUi() builds the widgets, has retranslateUi() fill in the texts and the unit list,
 * then sets the tab order and connects the signals. The signals go to slots looked up by name on
 * the dialog at run time, so the dialog passed in has to be of a class that declares them. Button
 * ids and list positions are what several of those slots receive, so changing them changes what
 * the dialog is told.
 */
#include "Ui_PageSetupDialogBase.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QMetaObject>

namespace {

QGroupBox* newBox(QWidget* parent, const char* name)
{
    QGroupBox* box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QGridLayout* newBoxGrid(QGroupBox* box, const char* name)
{
    // Giving the box to the constructor installs this column as the box's layout. The grid is made
    // without a parent and is taken over by addLayout().
    QVBoxLayout* column = new QVBoxLayout(box);
    column->setSpacing(6);
    column->setContentsMargins(11, 11, 11, 11);
    QGridLayout* grid = new QGridLayout();
    grid->setObjectName(QLatin1String(name));
    // Keeps the rows at the top when the box is taller than they need.
    grid->setAlignment(Qt::AlignTop);
    column->addLayout(grid);
    return grid;
}

} // namespace

void Ui_PageSetupDialogBase::setupUi(QDialog* PageSetupDialogBase)
{
    QDialog* dialog = PageSetupDialogBase;
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("PageSetupDialogBase"));
    dialog->resize(513, 470);
    dialog->setMinimumSize(0, 0);
    dialog->setSizeGripEnabled(true);

    gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(11, 11, 11, 11);

    // Row 0: the preview, centred.
    hboxLayout1 = new QHBoxLayout();
    hboxLayout1->setObjectName(QStringLiteral("hboxLayout1"));
    hboxLayout1->setSpacing(6);
    hboxLayout1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vboxLayout = new QVBoxLayout();
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setSpacing(6);
    m_plabelPreview = new QLabel(dialog);
    m_plabelPreview->setObjectName(QStringLiteral("m_plabelPreview"));
    m_plabelPreview->setAlignment(Qt::AlignCenter);
    // Holds room for the picture while the label is still empty.
    m_plabelPreview->setMinimumSize(140, 140);
    vboxLayout->addWidget(m_plabelPreview);
    textLabel5 = new QLabel(dialog);
    textLabel5->setObjectName(QStringLiteral("textLabel5"));
    textLabel5->setAlignment(Qt::AlignCenter);
    vboxLayout->addWidget(textLabel5);
    hboxLayout1->addLayout(vboxLayout);
    hboxLayout1->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(hboxLayout1, 0, 0);

    // Row 1: margins, then colour mode, orientation and paper size.
    vboxLayout1 = new QVBoxLayout();
    vboxLayout1->setObjectName(QStringLiteral("vboxLayout1"));
    vboxLayout1->setSpacing(6);

    groupBox1 = newBox(dialog, "groupBox1");
    gridLayout1 = newBoxGrid(groupBox1, "gridLayout1");
    // The helper returns the inner grid, so the column around it is fetched back from the box it
    // was installed on.
    groupBox1Layout = qobject_cast<QVBoxLayout*>(groupBox1->layout());
    auto label = [&](const char* name) {
        QLabel* l = new QLabel(groupBox1);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [&](const char* name) {
        QLineEdit* e = new QLineEdit(groupBox1);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    textLabel1 = label("textLabel1");
    m_plineEditLeft = edit("m_plineEditLeft");
    textLabel2 = label("textLabel2");
    m_plineEditRight = edit("m_plineEditRight");
    textLabel3 = label("textLabel3");
    m_plineEditTop = edit("m_plineEditTop");
    textLabel4 = label("textLabel4");
    m_plineEditBottom = edit("m_plineEditBottom");
    textLabel6 = label("textLabel6");
    m_pcomboBoxUnitMeasure = new QComboBox(groupBox1);
    m_pcomboBoxUnitMeasure->setObjectName(QStringLiteral("m_pcomboBoxUnitMeasure"));
    gridLayout1->addWidget(textLabel1, 0, 0);
    gridLayout1->addWidget(m_plineEditLeft, 0, 1);
    gridLayout1->addWidget(textLabel2, 0, 2);
    gridLayout1->addWidget(m_plineEditRight, 0, 3);
    gridLayout1->addWidget(textLabel3, 1, 0);
    gridLayout1->addWidget(m_plineEditTop, 1, 1);
    gridLayout1->addWidget(textLabel4, 1, 2);
    gridLayout1->addWidget(m_plineEditBottom, 1, 3);
    // Fills columns 0 and 1 of row 2, so the unit label and its list stand under the right-hand
    // pair in columns 2 and 3.
    gridLayout1->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0, 1, 2);
    gridLayout1->addWidget(textLabel6, 2, 2);
    gridLayout1->addWidget(m_pcomboBoxUnitMeasure, 2, 3);
    // An expanding item in column 4, across rows 0 to 2, takes up spare width to the right of the
    // fields.
    gridLayout1->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4, 3, 1);
    vboxLayout1->addWidget(groupBox1);

    hboxLayout2 = new QHBoxLayout();
    hboxLayout2->setObjectName(QStringLiteral("hboxLayout2"));
    hboxLayout2->setSpacing(6);

    buttonGroup1 = newBox(dialog, "buttonGroup1");
    gridLayout2 = newBoxGrid(buttonGroup1, "gridLayout2");
    // A QButtonGroup is no widget and draws nothing: it makes the radio buttons exclusive and
    // gives them the ids that idClicked() reports. The box shows the buttons, while the dialog
    // owns the group.
    buttonGroup1Buttons = new QButtonGroup(dialog);
    buttonGroup1Buttons->setObjectName(QStringLiteral("buttonGroup1Buttons"));
    buttonGroup1Buttons->setExclusive(true);
    m_pradioBoxGray = new QRadioButton(buttonGroup1);
    m_pradioBoxGray->setObjectName(QStringLiteral("m_pradioBoxGray"));
    m_pradioBoxColor = new QRadioButton(buttonGroup1);
    m_pradioBoxColor->setObjectName(QStringLiteral("m_pradioBoxColor"));
    m_pradioBoxColor->setChecked(true);
    // The ids are what slotChangeColorMode() receives: 0 for gray, 1 for colour. They do not
    // follow the order on screen, where colour is on top.
    buttonGroup1Buttons->addButton(m_pradioBoxGray, 0);
    buttonGroup1Buttons->addButton(m_pradioBoxColor, 1);
    gridLayout2->addWidget(m_pradioBoxColor, 0, 0);
    gridLayout2->addWidget(m_pradioBoxGray, 1, 0);
    hboxLayout2->addWidget(buttonGroup1);

    buttonGroup2 = newBox(dialog, "buttonGroup2");
    gridLayout3 = newBoxGrid(buttonGroup2, "gridLayout3");
    buttonGroup2Buttons = new QButtonGroup(dialog);
    buttonGroup2Buttons->setObjectName(QStringLiteral("buttonGroup2Buttons"));
    buttonGroup2Buttons->setExclusive(true);
    m_pradioBoxPortrait = new QRadioButton(buttonGroup2);
    m_pradioBoxPortrait->setObjectName(QStringLiteral("m_pradioBoxPortrait"));
    // idClicked() is not sent by setChecked(), and nothing is connected yet, so
    // slotChangeOrientation() is not told of this initial choice.
    m_pradioBoxPortrait->setChecked(true);
    m_pradioBoxLandscape = new QRadioButton(buttonGroup2);
    m_pradioBoxLandscape->setObjectName(QStringLiteral("m_pradioBoxLandscape"));
    // Portrait is 0 and landscape 1 for slotChangeOrientation(), again the reverse of the rows.
    buttonGroup2Buttons->addButton(m_pradioBoxPortrait, 0);
    buttonGroup2Buttons->addButton(m_pradioBoxLandscape, 1);
    gridLayout3->addWidget(m_pradioBoxLandscape, 0, 0);
    gridLayout3->addWidget(m_pradioBoxPortrait, 1, 0);
    hboxLayout2->addWidget(buttonGroup2);

    hboxLayout2->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vboxLayout2 = new QVBoxLayout();
    vboxLayout2->setObjectName(QStringLiteral("vboxLayout2"));
    vboxLayout2->setSpacing(6);
    textLabel1_2 = new QLabel(dialog);
    textLabel1_2->setObjectName(QStringLiteral("textLabel1_2"));
    vboxLayout2->addWidget(textLabel1_2);
    // Gets no entries in this form, unlike the unit list, which retranslateUi() fills.
    m_pcomboBoxPageSize = new QComboBox(dialog);
    m_pcomboBoxPageSize->setObjectName(QStringLiteral("m_pcomboBoxPageSize"));
    vboxLayout2->addWidget(m_pcomboBoxPageSize);
    // Takes the spare height, so the label and the list stay at the top of the column.
    vboxLayout2->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    hboxLayout2->addLayout(vboxLayout2);
    vboxLayout1->addLayout(hboxLayout2);
    gridLayout->addLayout(vboxLayout1, 1, 0);

    // Row 2: the buttons.
    hboxLayout = new QHBoxLayout();
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    hboxLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonOk = new QPushButton(dialog);
    buttonOk->setObjectName(QStringLiteral("buttonOk"));
    buttonOk->setAutoDefault(true);
    // Enter presses OK unless another auto-default button, such as Cancel, has the focus.
    buttonOk->setDefault(true);
    hboxLayout->addWidget(buttonOk);
    buttonCancel = new QPushButton(dialog);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    buttonCancel->setAutoDefault(true);
    hboxLayout->addWidget(buttonCancel);
    gridLayout->addLayout(hboxLayout, 2, 0);

    // Runs before the connections, so filling the widgets here cannot reach the dialog's slots.
    retranslateUi(dialog);

    // Each call puts the second widget right after the first, so the pairs are chained: the end of
    // one is the start of the next. Focus goes from the buttons to the colour choice, the margins
    // and the unit list.
    QWidget::setTabOrder(buttonOk, buttonCancel);
    QWidget::setTabOrder(buttonCancel, m_pradioBoxColor);
    QWidget::setTabOrder(m_pradioBoxColor, m_plineEditLeft);
    QWidget::setTabOrder(m_plineEditLeft, m_plineEditRight);
    QWidget::setTabOrder(m_plineEditRight, m_plineEditTop);
    QWidget::setTabOrder(m_plineEditTop, m_plineEditBottom);
    QWidget::setTabOrder(m_plineEditBottom, m_pcomboBoxUnitMeasure);

    QObject::connect(buttonOk, SIGNAL(clicked()), dialog, SLOT(accept()));
    QObject::connect(buttonCancel, SIGNAL(clicked()), dialog, SLOT(reject()));
    // The string form can name slots that QDialog itself does not declare, but the compiler does
    // not check them: a misspelt or missing slot shows up as a warning at run time and the control
    // then does nothing. activated() reports a choice by the user, not a change made in code.
    QObject::connect(m_pcomboBoxUnitMeasure, SIGNAL(activated(int)), dialog, SLOT(slotChangeUnit(int)));
    // textChanged() is sent for setText() from code too, so filling in a margin also runs its
    // slot.
    QObject::connect(
        m_plineEditLeft, SIGNAL(textChanged(QString)), dialog, SLOT(slotChangeLeftMargin(QString)));
    QObject::connect(
        m_plineEditRight, SIGNAL(textChanged(QString)), dialog, SLOT(slotChangeRightMargin(QString)));
    QObject::connect(
        m_plineEditTop, SIGNAL(textChanged(QString)), dialog, SLOT(slotChangeTopMargin(QString)));
    QObject::connect(
        m_plineEditBottom, SIGNAL(textChanged(QString)), dialog, SLOT(slotChangeBottomMargin(QString)));
    QObject::connect(m_pcomboBoxPageSize, SIGNAL(activated(int)), dialog, SLOT(slotChangePageSize(int)));
    QObject::connect(buttonGroup2Buttons, SIGNAL(idClicked(int)), dialog, SLOT(slotChangeOrientation(int)));
    QObject::connect(buttonGroup1Buttons, SIGNAL(idClicked(int)), dialog, SLOT(slotChangeColorMode(int)));
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_PageSetupDialogBase::retranslateUi(QDialog* PageSetupDialogBase)
{
    // The context string has to match the one in the translation files, or the text comes back
    // untranslated.
    auto tr = [](const char* text) { return QCoreApplication::translate("PageSetupDialogBase", text); };
    PageSetupDialogBase->setWindowTitle(tr("Page Setup"));
    textLabel5->setText(tr("Preview"));
    groupBox1->setTitle(tr("Margins"));
    textLabel1->setText(tr("Left"));
    textLabel2->setText(tr("Right"));
    textLabel3->setText(tr("Top"));
    textLabel4->setText(tr("Bottom"));
    textLabel6->setText(tr("Unit"));
    // Emptying the list first keeps a second call from adding the units twice; the selection then
    // returns to the first entry. The positions 0 to 3, for pixels, mm, cm and inch, are what
    // slotChangeUnit() receives, so a new order would change their meaning there.
    m_pcomboBoxUnitMeasure->clear();
    m_pcomboBoxUnitMeasure->addItem(tr("pixels"));
    m_pcomboBoxUnitMeasure->addItem(tr("mm"));
    m_pcomboBoxUnitMeasure->addItem(tr("cm"));
    m_pcomboBoxUnitMeasure->addItem(tr("inch"));
    buttonGroup1->setTitle(tr("Color modes"));
    m_pradioBoxColor->setText(tr("Color"));
    m_pradioBoxGray->setText(tr("Gray"));
    buttonGroup2->setTitle(tr("Orientation"));
    m_pradioBoxLandscape->setText(tr("Landscape"));
    m_pradioBoxPortrait->setText(tr("Portrait"));
    textLabel1_2->setText(tr("Page Size"));
    buttonOk->setText(tr("&OK"));
    buttonOk->setShortcut(QKeySequence(QString()));
    buttonCancel->setText(tr("&Cancel"));
    buttonCancel->setShortcut(QKeySequence(QString()));
}
