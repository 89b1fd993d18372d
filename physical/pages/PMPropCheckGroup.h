// What the model's Features, Display and Preferences tabs share: a page laid out as a group of
// check boxes at the top (margins and spacing 10), one box per label, the rest left empty.
#pragma once

#include <QList>
#include <QStringList>

class QCheckBox;
class QWidget;

namespace PMPropCheckGroup {

// Lays out `page` and returns its boxes in the order of `labels`; `title` may be empty.
QList<QCheckBox*> doBuild(QWidget* page, const QString& title, const QStringList& labels);

} // namespace PMPropCheckGroup
