// The notes that most logical objects carry beside their comment: a description and an annotation,
// free texts that may hold rich-text tags, stored as the long-text attributes "Description" and
// "Annotation" of the object's element.
#pragma once

#include <QDomElement>
#include <QString>

class LMNotes
{
public:
    virtual ~LMNotes() = default;

    virtual QString getDescription() const { return stringDescription; }
    virtual void setDescription(const QString& text) { stringDescription = text; }
    virtual QString getAnnotation() const { return stringAnnotation; }
    virtual void setAnnotation(const QString& text) { stringAnnotation = text; }

protected:
    void saveNotes(QDomElement& element) const;
    void loadNotes(const QDomElement& element);

private:
    QString stringDescription;
    QString stringAnnotation;
};
