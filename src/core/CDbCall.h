#pragma once
// A stored-procedure call as a value: the call text written as the callers
// know it ("ca_InitMember (%d)"), with typed arguments. The executors send it
// with every argument bound as a parameter; Text() gives the call text with
// the values filled in (apostrophes doubled), for diagnostics and tests.
#include <QString>
#include <type_traits>
#include <variant>
#include <vector>

class CDbCall {
public:
    using Arg = std::variant<int, qint64, double, QString>;

    CDbCall() = default;
    // Placeholders: %d %i %u %ld %I64d (integers), %f %lf with flags (doubles),
    // %s or '%s' (text). Anything else in the format is taken as it stands.
    template <class... A>
    explicit CDbCall(const char* format, A&&... args) : m_format(QString::fromUtf8(format))
    {
        (m_args.push_back(ToArg(std::forward<A>(args))), ...);
        Parse();
    }
    CDbCall(const QString& format, std::vector<Arg> args);

    const QString& Format() const { return m_format; }
    const std::vector<Arg>& Args() const { return m_args; }
    QString Name() const;            // the procedure name, schema included
    QString Text() const;            // "ca_InitMember (12)"
    QString Sql(bool withReturnValue) const; // "{ call ca_InitMember (?)}"
    bool IsValid() const { return m_error.isEmpty(); }
    const QString& Error() const { return m_error; }

private:
    struct Slot {
        int begin = 0;   // position of the placeholder in the format, quotes included
        int end = 0;
        QString spec;    // the printf spec without quotes, e.g. "%0.2f"
        char conv = 'd'; // 'd', 'f' or 's'
        bool quoted = false;
    };

    template <class T>
    static Arg ToArg(T&& v)
    {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, bool>)
            return int(v);
        else if constexpr (std::is_enum_v<D>)
            return int(v);
        else if constexpr (std::is_integral_v<D> && sizeof(D) <= 4)
            return int(v);
        else if constexpr (std::is_integral_v<D>)
            return qint64(v);
        else if constexpr (std::is_floating_point_v<D>)
            return double(v);
        else
            return QString(std::forward<T>(v));
    }

    void Parse();

    QString m_format;
    std::vector<Arg> m_args;
    std::vector<Slot> m_slots;
    QString m_error;
};
