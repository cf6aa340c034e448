# Sourced by the collection's tests: Ansible with everything of its own (its
# home, temporary folders, configuration) inside the test's folder $work, and
# the collection taken from the source tree. Nothing is read from or written to
# the user's ~/.ansible or ~/.ssh.
#   work=FOLDER collections=FOLDER source ansible_env.sh
mkdir -p "$work/ansible-home" "$work/ansible-local" "$work/ansible-remote"
cat > "$work/ansible.cfg" <<CFG
[defaults]
home = $work/ansible-home
local_tmp = $work/ansible-local
remote_tmp = $work/ansible-remote
collections_path = $collections
collections_scan_sys_path = false
interpreter_python = /usr/bin/python3
host_key_checking = true
retry_files_enabled = false
nocolor = true
deprecation_warnings = true

[ssh_connection]
# One connection a task, so that no master connection outlives the test's sshd.
ssh_args = -F /dev/null -o ControlMaster=no
pipelining = true
CFG
export ANSIBLE_CONFIG=$work/ansible.cfg ANSIBLE_NOCOLOR=1 ANSIBLE_FORCE_COLOR=0
export LC_ALL=C.UTF-8 PYTHONDONTWRITEBYTECODE=1
