/*
 * Builds a page holding one titled group of check boxes.
 */
#include "PMPropCheckGroup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

QList<QCheckBox*> PMPropCheckGroup::doBuild(QWidget* page, const QString& title, const QStringList& labels)
{
    // The page must not have a layout yet, as Qt refuses a second one.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    auto* group = new QGroupBox(title, page);
    auto* inner = new QVBoxLayout(group);
    QList<QCheckBox*> boxes;
    for (const QString& label : labels) {
        auto* box = new QCheckBox(label, group);
        inner->addWidget(box);
        boxes << box;
    }
    layout->addWidget(group);
    // The stretch takes the spare height, keeping the group at the top.
    layout->addStretch(1);
    return boxes;
}
