# shellcheck shell=bash disable=SC2034  # read by the scripts that source it
# The test PC's own devices, as the host gives them (boot.sh) and as the checks expect them.
NVME_SERIAL=BRASKNVME0001
SATA_MODEL="Brask SATA Disk"
SATA_SERIAL=BRASKSATA0001
STICK_SERIAL=BRASKSTICK01
NIC_MAC=52:54:00:b5:e1:07
# What the guest waits for before its checks (brask.wait= on the kernel command line).
WAIT_FOR=/dev/nvme0n1,/dev/sda,/dev/sdb,/sys/class/net/eth0
