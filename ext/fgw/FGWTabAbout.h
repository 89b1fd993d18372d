// The about page of a tab dialog: a picture beside a rich text (product, version, build). Links in
// the text open in the desktop's browser.
#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

class FGWTabAbout : public QWidget
{
    Q_OBJECT
public:
    FGWTabAbout(QWidget* parent, const QPixmap& picture, const QString& richText);

    QString getText() const;
    QLabel* getTextLabel() const { return labelText; }
    QLabel* getPictureLabel() const { return labelPicture; }

private:
    QLabel* labelPicture;
    QLabel* labelText;
};
