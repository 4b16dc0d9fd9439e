/*
 * Makes the shell script that takes the place of the host program in a sample library, and wraps
 * it as an executable file job. The script is a few generated lines followed by a fixed body. The
 * body finds the user's settings file, cuts the last address apart, reports the module on standard
 * error, in a log and on the desktop, and exits with 1 when no module is recorded.
 */
#include "tools/sample_host_stand_in.h"

#include "platform/path_join.h"

namespace vmu::sample {
namespace {

// The script after the line that names the library's user. It never runs what a file holds:
// the settings line is only cut apart with the shell's own pattern removal, and every
// expansion is quoted, so that names with blanks, quotes, dollars or leading dashes stay text.
constexpr std::string_view kScriptBody = R"SH(sep=' 1 1 1 0 $$$'
title='Velmora (stand-in)'

case $0 in
*/*) root=${0%/*} ;;
*) root=. ;;
esac
[ -n "$root" ] || root=/

login=$(id -un 2>/dev/null) || login=
[ -n "$login" ] || login=${USER-}
user=$login
if [ -z "$user" ] || [ ! -f "$root/users/$user/velmora.ini" ]; then
    user=$library_user
fi
ini=$root/users/$user/velmora.ini

# The settings are in code page 1251; shown as they are where iconv is missing.
decoded() {
    if command -v iconv >/dev/null 2>&1; then
        iconv -c -f CP1251 -t UTF-8 <"$1"
    else
        cat <"$1"
    fi
}

address=
if [ -f "$ini" ]; then
    address=$(decoded "$ini" | tr -d '\r' |
        sed -n '/^LastAddress/{s/^LastAddress[[:blank:]]*=[[:blank:]]*//p;q;}')
fi

status=0
case $address in
"go "*"$sep"*)
    rest=${address#go }
    module=${rest%%"$sep"*}
    info=${rest#*"$sep"}
    message="$title was asked to open the module \"$module\": $info"
    shown="$title was asked to open the module
\"$module\"
$info"
    ;;
*)
    message="$title: no module is recorded in $ini"
    shown=$message
    status=1
    ;;
esac

printf '%s\n' "$message" >&2
stamp=$(date '+%Y-%m-%d %H:%M:%S' 2>/dev/null) || stamp=
log=$root/$log_name
{ printf '%s\t%s\t%s\n' "$stamp" "$user" "$address" >>"$log"; } 2>/dev/null ||
    printf '%s\n' "$title: could not write $log" >&2

# Shown on the desktop as well, by the first of these tools that is there; none waits.
if [ -n "${DISPLAY-}${WAYLAND_DISPLAY-}" ]; then
    if command -v zenity >/dev/null 2>&1; then
        zenity --info --no-markup --title="$title" --text="$shown" >/dev/null 2>&1 &
    elif command -v notify-send >/dev/null 2>&1; then
        notify-send -- "$title" "$shown" >/dev/null 2>&1 &
    elif command -v xmessage >/dev/null 2>&1; then
        xmessage -center -title "$title" "$shown" >/dev/null 2>&1 &
    fi
fi
exit "$status"
)SH";

}  // namespace

// Inside single quotes a POSIX shell treats nothing as special but the closing quote, so only that
// needs work: it ends the string, adds an escaped quote and opens the string again. The text it's
// becomes 'it'\''s'.
std::string shellQuoted(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

std::string hostStandInScript(const std::string& userName)
{
    // Lines end in a bare LF, since a CR would become part of the interpreter's name in the first
    // line.
    std::string script = "#!/bin/sh\n";
    script += "# Velmora.exe of a sample library written by vmu-sample: a stand-in for the host\n";
    script += "# program. It says which module it was asked to open, as the user's velmora.ini\n";
    script += "# records it, on standard error and on the desktop, and logs each start in\n";
    script += "# velmora-stand-in.log beside it.\n";
    // The body reads library_user and log_name, so both assignments must come before it.
    script += "library_user=" + shellQuoted(userName) + "\n";
    script += "log_name=" + shellQuoted(kHostStandInLog) + "\n";
    script += kScriptBody;
    return script;
}

FolderJob hostStandIn(const std::string& root, const std::string& userName)
{
    // No folder is named in the job, so root must already exist when it is written.
    FolderJob job;
    job.files.push_back({JoinPath(root, kHostStandInName), hostStandInScript(userName), true});
    return job;
}

}  // namespace vmu::sample
