// How generated scripts write names and texts, one rule for every dialect: a name that is a plain
// identifier of the dialect (an ASCII letter or "_" followed by ASCII letters, digits and "_", and
// not one of the dialect's keywords) is written as stored; any other name is written between the
// dialect's quotes with its closing quote doubled inside. Texts between single quotes (comments,
// default texts) have their single quotes doubled.
//
// A dialect whose unquoted names follow another rule (Oracle folds them to upper case, so only an
// upper-case name reads back as itself) gives its own test of a plain name instead.
//
// A dialect holds one instance with its quote character and its keywords and hands it out through
// PMModel::getSqlQuoting(); its objects write every name through it. Keywords are compared in upper
// case through a hash set, so quoting a name costs the same whatever the size of the list.
#pragma once

#include <QSet>
#include <QString>

class PMSqlQuoting
{
public:
    // `quote` is the opening quote: "\"", "`", or "[" which closes with "]"; `keywords` are the
    // dialect's reserved words in upper case.
    // `plain`, when given, replaces the shared test of a plain identifier; the keywords are still
    // quoted.
    typedef bool (*PlainRule)(const QString& name);
    explicit PMSqlQuoting(const QString& quote = QStringLiteral("\""),
        const QSet<QString>& keywords = getStandardKeywords(), PlainRule plain = nullptr);

    QString getQuote() const { return stringQuote; }
    const QSet<QString>& getKeywords() const { return setKeywords; }

    // Whether the dialect reads the name unquoted as the same name.
    bool getIsPlain(const QString& name) const;
    // The name as it goes into a script.
    QString getIdentifier(const QString& name) const;
    // A schema-qualified name: each non-empty part through getIdentifier, joined by ".".
    QString getIdentifier(const QString& schema, const QString& name) const;
    // A name as a catalog read gives it: SCHEMA.NAME (two non-empty parts) part by part, any other
    // name whole. A part that holds a "." stands between double quotes in the model's name
    // (dbo."a.b", "a.b"): it is written as one name.
    QString getQualifiedIdentifier(const QString& name) const;

    // The text between single quotes with its single quotes doubled.
    static QString getLiteral(const QString& text);
    // The text with its single quotes doubled, for a caller that writes the quotes itself.
    static QString getLiteralBody(const QString& text);
    // The reserved words of standard SQL that every dialect shares, in upper case.
    static const QSet<QString>& getStandardKeywords();

private:
    QString stringQuote;
    QSet<QString> setKeywords;
    PlainRule rulePlain;
};
