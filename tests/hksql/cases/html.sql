create table hk_html (id integer, txt varchar(40));
insert into hk_html values (1, '<b>bold</b> & "more"');
insert into hk_html values (2, 'it''s > 1 < 2');
insert into hk_html values (3, NULL);
select id, txt as "a<b>" from hk_html order by id;
drop table hk_html;
