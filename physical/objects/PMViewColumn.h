// A column of a view: a name (as the view's definition gives it, "a.b AS c") with a comment, a
// description and an annotation, kept as a child of its view and shown under it in the model
// tree. The view writes its columns into its own element.
#pragma once

#include "MVCModel.h"

#include <QString>

class PMView;

class PMViewColumn : public MVCModel
{
    Q_OBJECT

public:
    PMViewColumn(PMView* view, const char* name);
    ~PMViewColumn() override;

    QPixmap getIcon() const override;

    // Plain stores and copies.
    virtual void setDescription(const QString& text);
    virtual void setAnnotation(const QString& text);
    virtual QString getDescription();
    virtual QString getAnnotation();

private:
    QString stringDescription;
    QString stringAnnotation;
};
