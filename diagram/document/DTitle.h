// The title block of a diagram: a box with rounded corners showing a template in which macros
// stand for the diagram's name, author, description and dates. The template is the comment.
#pragma once

#include "DRectangle.h"

class DTitle : public DRectangle
{
    Q_OBJECT

public:
    DTitle(const QPoint& p, DDiagram* diagram, const char* name);
    ~DTitle() override;

    using DRectangle::doLoad;
    using DRectangle::doSave;

    QPixmap getIcon() const override;
    QWidget* getPropertiesWidget(QWidget* parent) override;
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool flag) override;
    bool doLoad(QDomElement* e) override;
    void doPaint(QPainter* painter) override;
    void getProperties(QDomDocument* doc) override;
    // Applies the box's properties and the roundness.
    void slotApplyProperties(QString xml) override;

    virtual int getRoundX();
    virtual int getRoundY();
    virtual void setRoundness(int x, int y);

    // The template with its macros replaced for the title's diagram at this moment.
    QString getExpandedText();

private:
    int roundX = 0;
    int roundY = 0;
};
