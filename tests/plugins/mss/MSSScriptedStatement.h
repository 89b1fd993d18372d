// A stand-in for the SQL Server catalog that no test here can reach: installed as the plug-in's
// statement factory, it records every statement the readers send (text, prepared or direct, the
// texts bound by position) and answers with the rows a test scripted for a query. A row value
// that is a null QString is an SQL NULL.
#pragma once

#include "MSSCatalogStatement.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

class MSSScriptedServer
{
public:
    struct Sent
    {
        QString sql;
        bool prepared = false;
        QMap<int, QString> bound;
        QStringList getBound() const { return bound.values(); }
    };

    MSSScriptedServer()
    {
        MSSCatalogStatement::setFactory([this](OdixConnection*) -> std::unique_ptr<MSSCatalogStatement> {
            return std::make_unique<Statement>(this);
        });
    }
    ~MSSScriptedServer() { MSSCatalogStatement::setFactory(nullptr); }

    // The rows of a query whose text contains `key` and, when `parameters` is not empty, whose
    // bound texts are these.
    void answer(const QString& key, const QList<QStringList>& rows, const QStringList& parameters = QStringList())
    {
        answers.append({key, parameters, rows});
    }
    // A query whose text contains `key` cannot be prepared, or fails when it runs.
    void failPrepare(const QString& key) { unpreparable.insert(key); }
    void failExecute(const QString& key) { failing.insert(key); }

    QList<Sent> sent;
    int statementsAlive = 0;

private:
    struct Answer
    {
        QString key;
        QStringList parameters;
        QList<QStringList> rows;
    };

    static bool matches(const QSet<QString>& keys, const QString& sql)
    {
        for (const QString& key : keys) {
            if (sql.contains(key))
                return true;
        }
        return false;
    }

    class Statement : public MSSCatalogStatement
    {
    public:
        explicit Statement(MSSScriptedServer* server)
            : server(server)
        {
            ++server->statementsAlive;
        }
        ~Statement() override { --server->statementsAlive; }

        bool prepare(const QString& sql) override
        {
            bound.clear();
            prepared = sql;
            return !matches(server->unpreparable, sql);
        }
        void bind(int position, const QString& value) override { bound.insert(position, value); }
        bool execute(const QString& sql, bool isPrepared) override
        {
            server->sent.append({sql, isPrepared, isPrepared ? bound : QMap<int, QString>()});
            rows.clear();
            next = 0;
            if ((isPrepared && sql != prepared) || matches(server->failing, sql))
                return false;
            for (const Answer& answer : server->answers) {
                if (sql.contains(answer.key)
                    && (answer.parameters.isEmpty() || answer.parameters == server->sent.last().getBound())) {
                    rows = answer.rows;
                    break;
                }
            }
            return true;
        }
        bool fetch() override
        {
            if (next >= rows.size())
                return false;
            row = rows.at(next++);
            return true;
        }
        QString getText(int column) override
        {
            const QString value = row.value(column - 1);
            return value.isNull() ? QStringLiteral("") : value;
        }
        int getInteger(int column, bool* isNull) override
        {
            const QString value = row.value(column - 1);
            *isNull = value.isNull();
            return value.toInt();
        }

    private:
        MSSScriptedServer* server;
        QString prepared;
        QMap<int, QString> bound;
        QList<QStringList> rows;
        QStringList row;
        int next = 0;
    };

    QList<Answer> answers;
    QSet<QString> unpreparable;
    QSet<QString> failing;
};
