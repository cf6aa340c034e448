#include "cli/arguments.h"

#include <algorithm>
#include <string_view>

#include "cli/command_table.h"
#include "cli/usage.h"

namespace quorvane::cli {
namespace {

// The option of that name (without its dashes) for this command: an entry
// that the command takes, else any of the name, else nullptr.
const OptionSpec* FindOption(std::string_view command, const auto& matches) {
    const OptionSpec* other = nullptr;
    for (const OptionSpec& option : Options()) {
        if (!matches(option)) continue;
        if (option.takenBy(command)) return &option;
        other = &option;
    }
    return other;
}

class Parser {
  public:
    explicit Parser(const std::vector<std::string>& argv) : argv_(argv) {}

    Arguments parse() {
        bool optionsEnded = false;
        for (next_ = 1; next_ < argv_.size();) {
            const std::string& arg = argv_[next_++];
            if (optionsEnded || arg.size() < 2 || arg[0] != '-')
                name(arg);
            else if (arg == "--")
                optionsEnded = true;
            else if (arg[1] == '-')
                longOption(arg);
            else
                shortOptions(arg);
        }
        if (args_.command.empty() && !args_.help && !args_.version)
            throw UsageError("コマンドがありません");
        return std::move(args_);
    }

  private:
    // The first name is the command; the others are its arguments.
    void name(const std::string& arg) {
        if (!args_.command.empty()) {
            args_.positional.push_back(arg);
            return;
        }
        if (!FindCommand(arg)) throw UsageError("不明なコマンド: " + arg);
        args_.command = arg;
    }

    // "--name", "--name=value" or "--name value".
    void longOption(const std::string& arg) {
        const std::size_t equals = arg.find('=');
        const std::string given = arg.substr(0, equals);
        const std::string_view longName = std::string_view(given).substr(2);
        const OptionSpec* option =
            FindOption(args_.command, [&](const OptionSpec& o) { return o.longName == longName; });
        if (!option) throw UsageError("不明なオプション: " + arg);
        checkTaken(*option, given);
        if (!option->takesValue()) {
            if (equals != std::string::npos) throw UsageError(given + " は値を取りません");
            apply(*option, given, {});
        } else if (equals != std::string::npos) {
            apply(*option, given, arg.substr(equals + 1));
        } else {
            apply(*option, given, nextValue(given));
        }
    }

    // "-u", "-ur", "-oFILE", "-o FILE", "-uro FILE": letters without a value
    // bundle; the first that takes one takes the rest of the word, or the next.
    void shortOptions(const std::string& arg) {
        for (std::size_t i = 1; i < arg.size(); ++i) {
            const char letter = arg[i];
            const std::string given = std::string("-") + letter;
            const OptionSpec* option = FindOption(
                args_.command, [&](const OptionSpec& o) { return o.shortName == letter; });
            if (!option) throw UsageError("不明なオプション: " + given);
            checkTaken(*option, given);
            if (!option->takesValue()) {
                apply(*option, given, {});
                continue;
            }
            apply(*option, given, i + 1 < arg.size() ? arg.substr(i + 1) : nextValue(given));
            return;
        }
    }

    void checkTaken(const OptionSpec& option, const std::string& given) const {
        if (option.takenBy(args_.command)) return;
        if (args_.command.empty())
            throw UsageError(given + " はコマンド (compare, save, info) の後に指定します");
        throw UsageError(given + " は " + args_.command + " では使えません");
    }

    std::string nextValue(const std::string& given) {
        if (next_ >= argv_.size()) throw UsageError(given + " には値が必要です");
        return argv_[next_++];
    }

    void apply(const OptionSpec& option, const std::string& given, const std::string& value) {
        if (option.takesValue() && !option.repeatable) {
            // A second value would silently replace the first: the user meant one of them.
            if (std::find(valuesGiven_.begin(), valuesGiven_.end(), option.longName) !=
                valuesGiven_.end())
                throw UsageError(given + " は一度しか指定できません");
            valuesGiven_.push_back(option.longName);
        }
        option.apply(args_, value);
    }

    const std::vector<std::string>& argv_;
    std::size_t next_ = 1;
    Arguments args_;
    std::vector<std::string_view> valuesGiven_;  // the single-valued options seen so far
};

}  // namespace

Arguments ParseArguments(const std::vector<std::string>& argv) { return Parser(argv).parse(); }

}  // namespace quorvane::cli
