// The tab widget of the document area: every open editor window is one page. Pages are addressed
// by their widget; the widget keeps its own record of which page sits at which tab index and
// reports tab events by page.
#pragma once

#include <QIcon>
#include <QTabWidget>
#include <functional>

namespace hkwidgets {

class TabBar;

class TabWidget : public QTabWidget
{
    Q_OBJECT

public:
    enum TabPosition
    {
        Top = 0,
        Bottom = 1,
        Left = 2,
        Right = 3
    };

    explicit TabWidget(
        QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~TabWidget() override;

    int addPage(QWidget* page, const QString& title);
    int addPage(QWidget* page, const QString& title, const QIcon& icon);
    int addPage(QWidget* page);
    int insertPage(QWidget* page, const QString& title, QWidget* after);
    int insertPage(QWidget* page, const QString& title, const QIcon& icon, QWidget* after);
    int insertPage(QWidget* page, QWidget* after);
    void removePage(QWidget* page);

    void setCurrentPage(QWidget* page);
    QWidget* currentPage() const;
    void setPageTitle(QWidget* page, const QString& title);
    // The program's rule for the titles its pages show: every title a page is given (when it is
    // added and when it is set) passes through it, with the page. None: titles show as given.
    void setTitleRule(std::function<QString(QWidget* page, const QString& title)> rule);
    // The title as set, without the modified mark.
    QString pageTitle(QWidget* page) const;
    // A page whose document has unsaved changes shows an asterisk after its title.
    void setPageModified(QWidget* page, bool modified);
    bool pageModified(QWidget* page) const;
    QIcon pageIcon(QWidget* page) const;
    int pageCount() const;

    QWidget* firstPage() const;
    QWidget* lastPage() const;
    QWidget* prevPage(QWidget* page) const;
    QWidget* nextPage(QWidget* page) const;

    void setTabPosition(TabPosition position);
    TabPosition tabPosition() const;
    void setTabViewStyle(int style);
    int tabViewStyle() const;

signals:
    void currentChanged(QWidget* page);
    void closePage(QWidget* page);
    void rightButtonPressed(QWidget* page, QPoint global);

protected:
    void tabRemoved(int index) override;

private slots:
    void currentTabChanged(int index);
    void tabClose(int index);
    void tabRightButtonPressed(int index, const QPoint& global);

private:
    struct Private;
    Private* d;
};

} // namespace hkwidgets
