/*
 * Fills a flat tree once, at construction, and keeps one guarded pointer per row, so row i of the
 * tree and entry i of `objects` must stay in step.
 */
#include "MVCPropModelViewList.h"

#include "MVCModel.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

MVCPropModelViewList::MVCPropModelViewList(std::list<MVCModel*> models, QWidget* parent)
    : FGWPropWidget(parent)
{
    doInit(models);
}

MVCPropModelViewList::MVCPropModelViewList(MVCModel* model, QWidget* parent)
    : FGWPropWidget(parent)
{
    doInit(model ? model->listUsedBy : std::list<MVCModel*>());
}

void MVCPropModelViewList::doInit(const std::list<MVCModel*>& models)
{
    auto* layout = new QVBoxLayout(this);
    list = new QTreeWidget(this);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({tr("Name"), tr("Type")});
    list->header()->setStretchLastSection(true);
    layout->addWidget(list);
    for (MVCModel* m : models) {
        // A null entry gets neither a row nor a pointer, which keeps the two indexes equal.
        if (!m)
            continue;
        objects.append(QPointer<MVCModel>(m));
        auto* item = new QTreeWidgetItem(
            list, {m->getListViewItemText(), QString::fromLatin1(m->metaObject()->className())});
        const QPixmap icon = m->getIcon();
        if (!icon.isNull())
            item->setIcon(0, QIcon(icon));
    }
    // Every name shows whole.
    list->resizeColumnToContents(0);
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        // An object destroyed since the page was filled leaves a null pointer here, so its row
        // stays but a double-click does nothing.
        if (MVCModel* m = getObject(list->indexOfTopLevelItem(item)))
            m->slotProperties(this);
    });
}
