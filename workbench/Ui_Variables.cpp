/*
 * Builds a dialog with a list on the left, labelled edit fields beside it and a row of buttons
 * below. setupUi creates the widgets, lays them out in nested grids, adds four blank entries to
 * the type box and then lets retranslateUi fill in all visible texts. Signals are connected last,
 * when every widget exists. retranslateUi can be called again later to renew the texts, but not
 * before setupUi, since it dereferences the widgets.
 */
#include "Ui_Variables.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

void Ui_Variables::setupUi(QDialog* Variables)
{
    if (Variables->objectName().isEmpty())
        Variables->setObjectName(QStringLiteral("Variables"));
    Variables->resize(319, 227);

    gridLayout = new QGridLayout(Variables);
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(11, 11, 11, 11);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    // Created without a parent; addLayout further down hands it to the outer grid.
    hboxLayout = new QHBoxLayout();
    hboxLayout->setSpacing(6);
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    // The three spacers expand horizontally, so the spare width goes around the buttons and not
    // into them.
    hboxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ok = new QPushButton(Variables);
    ok->setObjectName(QStringLiteral("ok"));
    hboxLayout->addWidget(ok);
    hboxLayout->addItem(new QSpacerItem(50, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    cancel = new QPushButton(Variables);
    cancel->setObjectName(QStringLiteral("cancel"));
    hboxLayout->addWidget(cancel);
    hboxLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    groupBox1 = new QGroupBox(Variables);
    groupBox1->setObjectName(QStringLiteral("groupBox1"));
    auto* groupLayout = new QVBoxLayout(groupBox1);
    groupLayout->setSpacing(6);
    groupLayout->setContentsMargins(11, 11, 11, 11);
    gridLayout1 = new QGridLayout();
    gridLayout1->setSpacing(6);
    gridLayout1->setObjectName(QStringLiteral("gridLayout1"));
    groupLayout->addLayout(gridLayout1);
    // Top alignment keeps the field rows together when the group box grows taller than they need.
    groupLayout->setAlignment(gridLayout1, Qt::AlignTop);

    placeholder = new QListWidget(groupBox1);
    placeholder->setObjectName(QStringLiteral("placeholder"));
    // Column 0 across rows 0 to 3, so the list stands beside all four field rows.
    gridLayout1->addWidget(placeholder, 0, 0, 4, 1);

    const Qt::Alignment labelAlignment = Qt::AlignRight | Qt::AlignVCenter;
    // Makes a caption in column 1 of the given row; its text is set later by retranslateUi.
    auto label = [&](const char* name, int row) {
        auto* l = new QLabel(groupBox1);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(labelAlignment);
        l->setWordWrap(false);
        gridLayout1->addWidget(l, row, 1);
        return l;
    };
    textLabel2 = label("textLabel2", 0);
    holder = new QLineEdit(groupBox1);
    holder->setObjectName(QStringLiteral("holder"));
    // Spans columns 2 and 3. The value field takes column 2 alone, which leaves column 3 of its
    // row for the browse button.
    gridLayout1->addWidget(holder, 0, 2, 1, 2);
    textLabel3 = label("textLabel3", 1);
    type = new QComboBox(groupBox1);
    type->setObjectName(QStringLiteral("type"));
    gridLayout1->addWidget(type, 1, 2, 1, 2);
    textLabel4 = label("textLabel4", 2);
    value = new QLineEdit(groupBox1);
    value->setObjectName(QStringLiteral("value"));
    gridLayout1->addWidget(value, 2, 2);
    browse = new QPushButton(groupBox1);
    browse->setObjectName(QStringLiteral("browse"));
    gridLayout1->addWidget(browse, 2, 3);
    date = new QDateEdit(groupBox1);
    date->setObjectName(QStringLiteral("date"));
    date->setCalendarPopup(true);
    // The date editor has a row of its own, so showing or hiding it does not disturb the value
    // field.
    gridLayout1->addWidget(date, 3, 2, 1, 2);

    gridLayout->addWidget(groupBox1, 0, 0);
    gridLayout->addLayout(hboxLayout, 1, 0);

    // The blank items must exist before retranslateUi runs, because setItemText has no effect on
    // an index that is not there.
    for (int i = 0; i < 4; ++i)
        type->addItem(QString());
    retranslateUi(Variables);
    // accept is virtual, so in SQLVariables this click reaches its override, which can refuse to
    // close the dialog.
    QObject::connect(ok, &QPushButton::clicked, Variables, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, Variables, &QDialog::reject);
    type->setCurrentIndex(0);
    // Matches slots named on_object_signal against the object names set above, so renaming an
    // object would break such a slot.
    QMetaObject::connectSlotsByName(Variables);
}

void Ui_Variables::retranslateUi(QDialog* Variables)
{
    // The lambda receives its text as a variable, which the translation tools cannot extract;
    // QT_TRANSLATE_NOOP marks each literal for them. Both must use the context "Variables", or the
    // lookup finds no translation.
    auto tr = [](const char* text) { return QCoreApplication::translate("Variables", text); };
    Variables->setWindowTitle(tr(QT_TRANSLATE_NOOP("Variables", "Select values")));
    ok->setText(tr(QT_TRANSLATE_NOOP("Variables", "&Ok")));
    // Set after the text, because setText replaces the shortcut with the one its ampersand
    // implies.
    ok->setShortcut(QKeySequence(tr(QT_TRANSLATE_NOOP("Variables", "Alt+O"))));
    cancel->setText(tr(QT_TRANSLATE_NOOP("Variables", "&Cancel")));
    cancel->setShortcut(QKeySequence(tr(QT_TRANSLATE_NOOP("Variables", "Alt+C"))));
    groupBox1->setTitle(tr(QT_TRANSLATE_NOOP("Variables", "Variables")));
    textLabel2->setText(tr(QT_TRANSLATE_NOOP("Variables", "Name")));
    textLabel3->setText(tr(QT_TRANSLATE_NOOP("Variables", "Type")));
    textLabel4->setText(tr(QT_TRANSLATE_NOOP("Variables", "Value")));
    // Positions 0 to 3 are the type numbers SQLVariables works with, so the texts can change but
    // their order cannot.
    type->setItemText(0, tr(QT_TRANSLATE_NOOP("Variables", "Number")));
    type->setItemText(1, tr(QT_TRANSLATE_NOOP("Variables", "String")));
    type->setItemText(2, tr(QT_TRANSLATE_NOOP("Variables", "Date")));
    type->setItemText(3, tr(QT_TRANSLATE_NOOP("Variables", "File")));
    browse->setText(tr(QT_TRANSLATE_NOOP("Variables", "...")));
}
