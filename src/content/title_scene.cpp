// filled by the title screen
