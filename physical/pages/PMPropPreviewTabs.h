// The holder of an object's preview tabs (Create, and Drop where the object has one): the tabs,
// with their titles at the bottom, above a "Refresh" button that asks for the scripts again.
#pragma once

#include <QWidget>

class PMPropPreviewTab;
class QPushButton;
class QTabWidget;

class PMPropPreviewTabs : public QWidget
{
    Q_OBJECT
public:
    explicit PMPropPreviewTabs(QWidget* parent);

    // The tab at `index`, or null.
    virtual PMPropPreviewTab* getTab(int index);
    virtual void doAddTab(PMPropPreviewTab* tab, const QString& title);

    QTabWidget* getTabWidget() const { return tabs; }
    QPushButton* getRefreshButton() const { return buttonRefresh; }

signals:
    void signalRefresh();

private:
    QTabWidget* tabs;
    QPushButton* buttonRefresh;
};
